#include "game/screens/GameScreen.h"

#include <cmath>

#include "game/scene/FontObject.h"
#include "game/scene/HUDObject.h"
#include "game/core/Helpers.h"
#include "game/resources/ResourceRegistry.h"
#include "game/scene/SmokeParticle.h"

namespace {

// Fades an object in over two seconds; true once it was already fully shown.
template <class Shown> bool FadeIn(Shown* object, float dt) {
    if (object->mAlpha >= 1.0f) return true;
    object->mAlpha += dt * 0.5f;
    if (object->mAlpha > 1.0f) object->mAlpha = 1.0f;
    return false;
}

template <class Shown> void ShowTransparent(Shown* object) {
    object->mAlpha = 0;
    object->mVisible = true;
}

} // namespace

// The smoke rising from the explosion: a bank of big soft puffs, two every sixtieth of a second,
// each drawn over a hundred thousand pixels or more, which no frame can afford. Every sixth spawn
// makes one puff of the full size that stands for the twelve puffs due, with the alpha they would
// give laid over each other: about ten puffs at a time keep the bank's size and thickness.
void GameScreen::MakeExplosionSmoke(float dt) {
    constexpr int kSpawnsPerPuff = 6;  // ten puffs a second
    constexpr float kPuffSize = 10.0f;
    for (int n = SpawnsDue(dt); n > 0; --n)
        if (++mExplosionSpawns % kSpawnsPerPuff == 1) {
            auto* puff = new SmokeParticle(RandomFloat(0, 800), 650, 0, kPuffSize, 55);
            puff->mStandsFor = 2 * kSpawnsPerPuff;
        }
}

void GameScreen::GameOverStep(float dt) {
    switch (mPlayState) {
    case EXPLOSION:
        // The game-over panel drops in and bounces to rest while the smoke rises.
        MakeExplosionSmoke(dt);
        mStepTimer += dt;
        if (mStepTimer > 0.07f) {
            mStepTimer -= 0.07f;
            mBounce *= -0.7f;
            mGameOverBkg->mPos.y = 300 + mBounce;
            if (std::fabs(mBounce) < 0.01f) {
                ShowTransparent(mBetterDays);
                mPlayState = CONSOLATION;
            }
        }
        mGameOverBkg->mPos.y -= dt * 10;
        break;
    case CONSOLATION:
        MakeExplosionSmoke(dt);
        mGameOverBkg->mPos.y -= dt * 10;
        if (FadeIn(mBetterDays, dt)) {
            mStepTimer = 0;
            mPlayState = WAIT;
        }
        break;
    case WAIT:
        MakeExplosionSmoke(dt);
        mGameOverBkg->mPos.y -= dt * 10;
        mStepTimer += dt;
        if (mStepTimer > 3) {
            ShowTransparent(mBlack);
            ShowTransparent(mGameOverText);
            mPlayState = DARKEN;
        }
        break;
    case DARKEN:
        // The veil darkens everything but the game-over title, which comes up with it.
        if (mBlack->mAlpha >= 1.0f) {
            ShowTransparent(mTheWordWas);
            mStepTimer = 0;
            mPlayState = WORD_CAPTION;
            break;
        }
        mBlack->mAlpha += dt * 0.5f;
        if (mBlack->mAlpha > 1.0f) mBlack->mAlpha = 1.0f;
        mGameOverText->mRed = mBlack->mRed;
        mGameOverText->mGreen = mBlack->mGreen;
        mGameOverText->mBlue = mBlack->mBlue;
        mGameOverText->mAlpha = mBlack->mAlpha;
        break;
    case WORD_CAPTION:
        if (FadeIn(mTheWordWas, dt)) {
            ShowTransparent(mMissedWordText);
            mPlayState = MISSED_WORD;
        }
        break;
    case MISSED_WORD:
        if (FadeIn(mMissedWordText, dt)) {
            ShowTransparent(mYourScoreWas);
            mPlayState = SCORE_CAPTION;
        }
        break;
    case SCORE_CAPTION:
        if (FadeIn(mYourScoreWas, dt)) {
            ShowTransparent(mFinalScoreText);
            mFinalScoreText->SetText("%d", mScore);
            mPlayState = FINAL_SCORE;
        }
        break;
    case FINAL_SCORE:
        if (FadeIn(mFinalScoreText, dt)) {
            mStepTimer = 0;
            mPlayState = HOLD;
        }
        break;
    case HOLD:
        mStepTimer += dt;
        if (mStepTimer > 5) {
            // Updates run with the registry locked; the wipe is made outside that rule.
            const bool locked = gResourceRegistry && gResourceRegistry->locked;
            if (gResourceRegistry) gResourceRegistry->locked = false;
            LeaveToTitle();
            if (gResourceRegistry) gResourceRegistry->locked = locked;
            mPlayState = LEAVING;
        }
        break;
    default:
        break;  // leaving: the wipe switches to the title
    }
}
