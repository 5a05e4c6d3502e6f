#include "game/screens/LogoScreen.h"

#include "framework/app/VexaAppBase.h"
#include "game/scene/HUDObject.h"
#include "game/anim/MohoAnim.h"
#include "game/scene/SceneList.h"
#include "game/scene/WipeObject.h"

namespace {

constexpr int kIntroSound = 4;
constexpr int kEscape = 27;
constexpr int kEnter = 13;

HUDObject* MakeSprite(const char* name, const char* image, int layer, float x, float y, float scale = 1.0f) {
    return new HUDObject(name, image, layer, x, y, 0, scale, scale, 1.0f, -1, 0, 0, 0);
}

void Centre(HUDObject* sprite) {
    sprite->mAnchor.x = 0;
    sprite->mAnchor.y = 0;
}

// Shows a sprite fully transparent, ready to fade in.
void ShowTransparent(HUDObject* sprite) {
    sprite->mAlpha = 0;
    sprite->mVisible = true;
}

// Raises the sprite's alpha by dt x rate, at most to 1; true once the raise went past 1.
bool FadeIn(HUDObject* sprite, float dt, float rate) {
    const float alpha = sprite->mAlpha + dt * rate;
    sprite->mAlpha = alpha > 1.0f ? 1.0f : alpha;
    return alpha > 1.0f;
}

} // namespace

LogoScreen::LogoScreen() {
    mLogoAnimation = new MohoAnim("media\\titlescreen\\qmin.fb");

    // A black backdrop far larger than the window, whatever size the picture has.
    mBlack = MakeSprite("black", "global/black", 0, 0, 0, 500.0f);
    Centre(mBlack);

    mLegal = MakeSprite("LogoScreen", "TitleScreen/legal", 0, 0, 0);
    mLegal->mAlpha = 0;

    mLogo = MakeSprite("qmlogo", "TitleScreen/QuillmothLogo", 0, -5, 0);
    mLogo->mAlpha = 0;
    mLogo->mVisible = false;

    mMaker = MakeSprite("pQMGames", "TitleScreen/QMGames", 0, 400, 375);
    Centre(mMaker);
    mMaker->mAlpha = 0;
    mMaker->mVisible = false;

    mPresents = MakeSprite("presents", "TitleScreen/presents", 0, 400, 400);
    Centre(mPresents);
    mPresents->mAlpha = 0;
    mPresents->mVisible = false;

    // Above the rest, to darken the whole scene before the wipe.
    mVeil = MakeSprite("black2", "global/black", 10, 0, 0, 500.0f);
    Centre(mVeil);
    mVeil->mAlpha = 0;
    mVeil->mVisible = false;
}

LogoScreen::~LogoScreen() {
    delete mBlack;
    delete mLegal;
    delete mLogo;
    delete mMaker;
    delete mPresents;
    delete mVeil;
    delete mLogoAnimation;
}

bool LogoScreen::SkipAsked() {
    const SceneList& scene = TheSceneList();
    if (scene.mPressCount > 0) return true;
    for (int i = 0; i < scene.mTypedCount; ++i) {
        const int ch = scene.mTyped[i];
        if (ch == kEscape || ch == ' ' || ch == kEnter) return true;
    }
    return false;
}

void LogoScreen::Update(float dt) {
    // A player who does not want to wait clicks or presses Escape, Space or Enter: straight on to
    // the wipe to the title.
    if (mStep != DONE && SkipAsked()) {
        new WipeObject(1, SCREEN_TITLE, 0, 1.5f, 0, 1.5f);
        mStep = DONE;
        return;
    }
    switch (mStep) {
    case SHOW_LEGAL:
        mTimer += dt;
        FadeIn(mLegal, dt, 0.5f);
        if (mTimer > 8.0f) {
            mTimer = 0;
            mStep = HIDE_LEGAL;
        }
        break;
    case HIDE_LEGAL:
        mLegal->mAlpha -= dt;
        if (mLegal->mAlpha < 0) {
            mLegal->mVisible = false;
            ShowTransparent(mLogo);
            // The animation decides what the logo shows from here on.
            mLogo->Attach(mLogoAnimation, 0, 60, 0, 1.0f, false);
            mTimer = 0;
            mSoundPlayed = false;
            mStep = PLAY_LOGO;
        }
        break;
    case PLAY_LOGO:
        mTimer += dt;
        if (mTimer > 0.5f && !mSoundPlayed) {
            if (Vexa::gVexaApp) Vexa::gVexaApp->PlaySoundById(kIntroSound);
            mSoundPlayed = true;
        }
        if (mTimer > 1.0f) {
            ShowTransparent(mMaker);
            mStep = SHOW_MAKER;
        }
        break;
    case SHOW_MAKER:
        if (FadeIn(mMaker, dt, 0.5f)) {
            ShowTransparent(mPresents);
            mTimer = 0;
            mStep = SHOW_PRESENTS;
        }
        break;
    case SHOW_PRESENTS:
        mTimer += dt;
        if (mTimer > 3.0f) {
            mTimer = 0;
            ShowTransparent(mVeil);
            mStep = DARKEN;
        }
        FadeIn(mPresents, dt, 0.5f);
        break;
    case DARKEN:
        mTimer += dt;
        if (mTimer > 2.0f) {
            // The wipe lives in the scene list and replaces this screen once it covers it.
            new WipeObject(1, SCREEN_TITLE, 0, 1.5f, 0, 1.5f);
            mStep = DONE;
            break;
        }
        FadeIn(mVeil, dt, 1.0f);
        break;
    default:
        break;
    }
}
