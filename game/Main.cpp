#include <string>

#include "framework/platform/KeyState.h"
#include "framework/platform/Paths.h"
#include "game/resources/MediaArchive.h"
#include "game/GameApp.h"

int main(int argc, char** argv) {
    // The previous run's leak report is stale now; a missing file is no error.
    Vexa::RemoveFile("mem_leaks.txt");

    // Holding Ctrl at start packs the media folder beside the program into "media.vur" first.
    if (Vexa::IsCtrlKeyHeldNow()) PackMediaFolder();

    GameApp* app = new GameApp();
    for (int i = 1; i < argc; ++i) app->mCommandLineArgs.emplace_back(argv[i]);
    app->Init();
    app->Start();
    delete app;
    return 0;
}
