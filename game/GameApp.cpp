/*
 * Builds the game's application object and brings it up in two stages. The constructor fixes its
 * name, window size and render options, finds the media folder and creates the resource registry.
 * Init then runs the base start-up, puts the full-window Board under the widget manager with
 * focus, and loads music and sounds. The focus hooks pause and resume the board. Dialogs are built
 * here with their pictures and fonts taken from the registry. The destructor detaches and deletes
 * the board and then deletes the registry.
 */
#include "game/GameApp.h"

#include "framework/graphics/ImageFont.h"
#include "framework/platform/Paths.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/Board.h"
#include "game/resources/ResourceRegistry.h"

GameApp* gGameApp = nullptr;
Vexa::WidgetManager* gWidgetManager = nullptr;

namespace {

// The index of each name is its sound id in Init, so "appear" is sound 0 and "intro" is sound 4.
const char* const kSoundFiles[] = {
    "media/audio/appear", "media/audio/badchoice", "media/audio/goodchoice", "media/audio/boom", "media/audio/intro",
};

} // namespace

GameApp::GameApp() {
    mProdName = "Zomlix!";
    mProductVersion = "1.0";
    // With the values above, the title reads "Zomlix! - 1.0".
    mTitle = mProdName + " - " + mProductVersion;
    mRegKey = "Quillmoth\\Zomlix";
    mWindowIconImage = "media/global/icon";
    mWidth = 800;
    mHeight = 600;
    mDebugKeysEnabled = true;
    mVSyncUpdates = true;
    mAutoEnable3D = true;
    gGameApp = this;
    media = LocateGameMedia();
    // The registry is created in the constructor, not in Init, because Init and CreateDialog fetch
    // from it, and Init does so without checking for null.
    gResourceRegistry = new ResourceRegistry(this, media.folder + "/media.vur");
    board = nullptr;
}

GameApp::~GameApp() {
    // The board is detached before it is deleted so that the widget manager keeps no pointer to a
    // freed child.
    if (board && mWidgetManager) mWidgetManager->RemoveChild(board);
    delete board;
    board = nullptr;
    delete gResourceRegistry;
    gResourceRegistry = nullptr;
    // The global is cleared only when it still points at this object.
    if (gGameApp == this) gGameApp = nullptr;
}

void GameApp::OnButtonPressed(int id) {
    // The OK button of the "No Windowed Mode" message.
    if (id == 2006) CloseDialog(6);
}

Vexa::Dialog* GameApp::CreateDialog(int id, bool modal, const std::string& title, const std::string& body,
                                    const std::string& footer, int buttonMode) {
    // Without a registry, the dialog gets null pictures and no font is set.
    Vexa::Image* background = gResourceRegistry ? gResourceRegistry->GetImage("system/images/dialog") : nullptr;
    Vexa::Image* buttons = gResourceRegistry ? gResourceRegistry->GetImage("system/images/dialog_btn") : nullptr;
    auto* dialog = new Vexa::Dialog(background, buttons, id, modal, title, body, footer, buttonMode);
    if (Vexa::Font* font = gResourceRegistry ? gResourceRegistry->GetFont("global/font1.txt") : nullptr) {
        dialog->UseButtonFont(font);
        dialog->UseHeaderFont(font);
        dialog->UseBodyFont(font);
    }
    dialog->SetColor(0, Vexa::Color(0, 0, 0, 255));
    dialog->SetColor(1, Vexa::Color(0, 0, 0, 255));
    dialog->mSpaceAfterHeader = 30;
    dialog->SetBounds(100, 100, 300, 250);
    return dialog;
}

void GameApp::Init() {
    VexaAppBase::Init();
    // If the base start-up began shutting down, no board, music or sounds are set up.
    if (mShuttingDown) return;

    DialogImage = gResourceRegistry->GetImage("global/dialog");
    gWidgetManager = mWidgetManager;

    // The board is given the whole window (800 x 600) and keyboard focus.
    board = new Board(this);
    board->SetBounds(0, 0, mWidth, mHeight);
    mWidgetManager->AddChild(board);
    mWidgetManager->SetFocusWidget(board);

    if (mMusicInterface) {
        mMusicInterface->LoadMusic(0, "media/audio/title.ogg");
        mMusicInterface->LoadMusic(1, "media/audio/game.ogg");
    }
    if (mSoundManager) {
        // The element count is worked out from the array itself, so adding a name to kSoundFiles
        // gives it the next id.
        for (unsigned id = 0; id < sizeof(kSoundFiles) / sizeof(kSoundFiles[0]); ++id)
            mSoundManager->LoadSound(id, kSoundFiles[id]);
    }
}

bool GameApp::KeepWorkingDirectory(const std::string& /*programDir*/) {
    // A data folder that cannot be entered leaves the base to enter the program folder.
    return Vexa::SetWorkingDirectory(media.folder);
}

// Gaining focus releases the pause that losing focus added. The count stays balanced, so other
// holders of a pause keep the board paused.
void GameApp::OnFocusGained() {
    if (board) board->ReleasePause();
}

void GameApp::OnFocusLost() {
    if (board) board->AddPause();
}
