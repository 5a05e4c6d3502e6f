#pragma once

#include "framework/widgets/ButtonListener.h"
#include "game/screens/ScreenState.h"

class HUDObject;
class MohoAnim;
class MohoWidget;

// Which music the game wants: none yet, the title music, or the play music. The title screen
// decides it, and keeps it across screens so that coming back from help does not restart the tune.
enum MusicChoice : int { MUSIC_CHOICE_NONE = 0, MUSIC_CHOICE_TITLE = 1, MUSIC_CHOICE_PLAY = 2 };
extern int MusicState;

// Music ids as the application registers them.
enum MusicId : int { MUSIC_TITLE = 0, MUSIC_PLAY = 1 };

// The main menu: the title picture and four animated buttons (play, help, options, exit) that fly
// in from the left one after another.
class TitleScreen : public ScreenState, public Vexa::ButtonListener {
public:
    enum ButtonId : int { BUTTON_PLAY = 1, BUTTON_HELP = 3, BUTTON_OPTIONS = 5, BUTTON_EXIT = 6 };
    static constexpr int kOptionsDialogId = 7;

    TitleScreen();
    ~TitleScreen() override;
    void Update(float dt) override;
    void OnButtonReleased(int id) override;

    HUDObject* mBackground = nullptr;
    MohoAnim* mMenuAnimation = nullptr;
    MohoWidget* mPlayButton = nullptr;
    MohoWidget* mHelpButton = nullptr;
    MohoWidget* mOptionsButton = nullptr;
    MohoWidget* mExitButton = nullptr;

private:
    void OpenOptions();
};
