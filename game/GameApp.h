#pragma once

#include "framework/app/VexaAppBase.h"
#include "game/resources/MediaLocation.h"
#include "game/scene/SharedImages.h"

class Board;

// The game's application object: its identity, the root game widget, its music and sounds.
class GameApp : public Vexa::VexaAppBase {
public:
    GameApp();
    ~GameApp() override;

    void OnButtonPressed(int id) override;
    void OnLoadingComplete() override {}
    Vexa::Dialog* CreateDialog(int id, bool modal, const std::string& title, const std::string& body,
                               const std::string& footer, int buttonMode) override;
    void Init() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    // The game runs in its data folder (beside the program in a build tree, under the install
    // prefix once installed), where its "media/..." names resolve; nothing is written there.
    bool KeepWorkingDirectory(const std::string& programDir) override;

    Board* board = nullptr;
    MediaLocation media;
};

// The application's widget manager, for screens that add and remove their buttons.
extern Vexa::WidgetManager* gWidgetManager;

// The running game application (set by its constructor; not owned through this pointer).
extern GameApp* gGameApp;
