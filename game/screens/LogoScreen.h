#pragma once

#include "framework/widgets/ButtonListener.h"
#include "game/screens/ScreenState.h"

class HUDObject;
class MohoAnim;

// The first screen: the legal notice fades in, holds and fades out; the maker's logo plays with
// the intro sound; the maker's name and "presents" fade in; a black veil darkens everything and a
// wipe hands over to the title screen. A click, Escape, Space or Enter starts that wipe at once.
class LogoScreen : public ScreenState, public Vexa::ButtonListener {
public:
    enum Step : int {
        SHOW_LEGAL = 0,
        HIDE_LEGAL = 1,
        PLAY_LOGO = 2,
        SHOW_MAKER = 3,
        SHOW_PRESENTS = 4,
        DARKEN = 5,
        DONE = 6,
    };

    LogoScreen();
    ~LogoScreen() override;
    void Update(float dt) override;

    MohoAnim* mLogoAnimation = nullptr;
    HUDObject* mBlack = nullptr;
    HUDObject* mLegal = nullptr;
    HUDObject* mLogo = nullptr;
    HUDObject* mMaker = nullptr;
    HUDObject* mPresents = nullptr;
    HUDObject* mVeil = nullptr;
    int mStep = SHOW_LEGAL;
    float mTimer = 0;
    bool mSoundPlayed = false;

private:
    // A click or one of the skipping keys came since the last update.
    static bool SkipAsked();
};
