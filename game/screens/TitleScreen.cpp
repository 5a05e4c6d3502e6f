#include "game/screens/TitleScreen.h"

#include "framework/app/VexaAppBase.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/Board.h"
#include "game/scene/Factory.h"
#include "game/scene/HUDObject.h"
#include "game/anim/MohoAnim.h"
#include "game/anim/MohoWidget.h"
#include "game/screens/OptionsDialog.h"
#include "game/scene/WipeObject.h"

int MusicState = MUSIC_CHOICE_NONE;

namespace {

// The menu animation flies a button in over frames 0 to 30 and out over frames 30 to 60.
constexpr int kFlyInStart = 0;
constexpr int kFlyInEnd = 30;
constexpr int kFlyOutEnd = 60;
constexpr float kFlySpeed = 1.5f;

Vexa::MusicInterface* Music() { return Vexa::gVexaApp ? Vexa::gVexaApp->GetMusicInterface() : nullptr; }

MohoWidget* MakeMenuButton(const char* image, int y, int id, TitleScreen* screen) {
    return static_cast<MohoWidget*>(MakeButton("MOHOBUTTON", image, -30, y, id, screen));
}

} // namespace

TitleScreen::TitleScreen() {
    mBackground = new HUDObject("TitleScreenB", "TitleScreen/TitleScreenB", 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, -1, 0, 0, 0);
    mMenuAnimation = new MohoAnim("media\\titlescreen\\menuin.fb");
    mPlayButton = MakeMenuButton("titlescreen/playgame", 20, BUTTON_PLAY, this);
    mHelpButton = MakeMenuButton("titlescreen/help", 90, BUTTON_HELP, this);
    mOptionsButton = MakeMenuButton("titlescreen/options", 160, BUTTON_OPTIONS, this);
    mExitButton = MakeMenuButton("titlescreen/exit", 230, BUTTON_EXIT, this);

    // One after another, from the left.
    mPlayButton->Attach(mMenuAnimation, kFlyInStart, kFlyInEnd, 2.0f, kFlySpeed, false);
    mHelpButton->Attach(mMenuAnimation, kFlyInStart, kFlyInEnd, 2.2f, kFlySpeed, false);
    mOptionsButton->Attach(mMenuAnimation, kFlyInStart, kFlyInEnd, 2.4f, kFlySpeed, false);
    mExitButton->Attach(mMenuAnimation, kFlyInStart, kFlyInEnd, 2.5f, kFlySpeed, false);

    // Coming back from help or credits the title music is already playing and goes on.
    if (MusicState != MUSIC_CHOICE_TITLE) {
        MusicState = MUSIC_CHOICE_TITLE;
        if (Vexa::MusicInterface* music = Music()) {
            music->FadeOut(MUSIC_PLAY, true, 0.04);
            music->FadeIn(MUSIC_TITLE, 0, 0.002, false);
        }
    }
}

TitleScreen::~TitleScreen() {
    delete mBackground;
    DeleteButton(mPlayButton);
    DeleteButton(mHelpButton);
    DeleteButton(mOptionsButton);
    DeleteButton(mExitButton);
    // Deleted after the buttons that play it.
    delete mMenuAnimation;
}

void TitleScreen::Update(float dt) {
    // The widget manager ticks the buttons too: this extra push makes them fly a little faster.
    for (MohoWidget* button : {mPlayButton, mHelpButton, mOptionsButton, mExitButton})
        if (button) button->TickFraction(dt);
}

void TitleScreen::OnButtonReleased(int id) {
    if (id == mPlayButton->id) {
        mPlayButton->Attach(mMenuAnimation, kFlyInEnd, kFlyOutEnd, 0, kFlySpeed, false);
        new WipeObject(1, SCREEN_GAME, 0.3f, 1.5f, 0, 1.5f);
        MusicState = MUSIC_CHOICE_PLAY;
        if (Vexa::MusicInterface* music = Music()) {
            music->FadeOut(MUSIC_TITLE, true, 0.04);
            music->FadeIn(MUSIC_PLAY, 0, 0.01, false);
        }
    } else if (id == mHelpButton->id) {
        mHelpButton->Attach(mMenuAnimation, kFlyInEnd, kFlyOutEnd, 0, kFlySpeed, false);
        new WipeObject(1, SCREEN_HELP, 0.3f, 1.5f, 0, 1.5f);
    } else if (id == mOptionsButton->id) {
        OpenOptions();
    } else if (id == mExitButton->id) {
        if (Vexa::gVexaApp) Vexa::gVexaApp->Shutdown();
    }
}

void TitleScreen::OpenOptions() {
    if (!gBoard || !Vexa::gVexaApp) return;
    // The scene stands still while the dialog is open; closing it resumes the board.
    gBoard->AddPause();
    auto* dialog = new OptionsDialog(gBoard);
    dialog->SetBounds(gBoard->mWidth / 2 - 200, gBoard->mHeight / 2 - 175, 400, 350);
    Vexa::gVexaApp->RegisterDialog(kOptionsDialogId, dialog);
    // The keyboard goes to the dialog while it is open (Escape closes it); closing it gives the
    // focus back to the board.
    if (dialog->mWidgetManager) dialog->mWidgetManager->SetFocusWidget(dialog);
}
