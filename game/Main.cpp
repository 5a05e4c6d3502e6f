#include <string>

#include "framework/crash/CrashHandler.h"
#include "framework/diagnostics/AllocationTracker.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Paths.h"
#include "game/resources/MediaArchive.h"
#include "game/GameApp.h"

int main(int argc, char** argv) {
    // A crashed run starts this program again to write and show its report.
    if (Vexa::IsCrashReportProcess(argc, argv)) return Vexa::RunCrashReportProcess();
    Vexa::InstallCrashReporter();

    // Holding Ctrl at start packs the media folder of a build tree into "media.vur" first.
    if (Vexa::IsCtrlKeyHeldNow()) PackMediaFolder();

    GameApp* app = new GameApp();
    // The previous run's leak report is stale now (a missing file is no error); a build that tracks
    // allocations writes this run's at exit.
    Vexa::SetStateFolderKey(app->mRegKey);
    const std::string leakReport = Vexa::StateFolder() + "/mem_leaks.txt";
    Vexa::RemoveFile(leakReport);
    Vexa::SetLeakReportPath(leakReport);
    for (int i = 1; i < argc; ++i) app->mCommandLineArgs.emplace_back(argv[i]);
    app->Init();
    app->Start();
    delete app;
    return 0;
}
