#include "game/screens/GameScreen.h"

#include <cstdlib>

#include "game/scene/FontObject.h"
#include "game/scene/HUDObject.h"
#include "game/core/Helpers.h"
#include "game/scene/SmokeParticle.h"
#include "game/scene/SparkParticle.h"
#include "game/core/Truncate.h"
#include "game/scene/YellowStarParticle.h"

namespace {

// The fuse's control points: from the bomb (600, 560) round the corner and along the floor.
constexpr float kCurveX[8] = {600, 600, 580, 400, 300, 200, 30, 30};
constexpr float kCurveY[8] = {550, 560, 580, 570, 570, 570, 570, 570};

// One coordinate of a cardinal spline span with tension 0.2 between p1 and p2.
float SplinePoint(float p0, float p1, float p2, float p3, float t) {
    return p1 + t * 0.2f * (p2 - p0) + t * t * (0.4f * p0 - 2.8f * p1 + 2.6f * p2 - 0.2f * p3) +
           t * t * t * (-0.2f * p0 + 1.8f * p1 - 1.8f * p2 + 0.2f * p3);
}

} // namespace

void GameScreen::BuildFuse() {
    // A segment wherever the curve has moved more than 2 pixels from the last one: index 0 sits
    // at the bomb, the last at the far end.
    int lastX = 0, lastY = 0;
    for (int c = 0; c < 5; ++c) {
        for (float t = 0; t < 1.0f; t += 0.01f) {
            const int x = TruncToInt(SplinePoint(kCurveX[c], kCurveX[c + 1], kCurveX[c + 2], kCurveX[c + 3], t));
            const int y = TruncToInt(SplinePoint(kCurveY[c], kCurveY[c + 1], kCurveY[c + 2], kCurveY[c + 3], t));
            if (mFuseCount > 0 && std::abs(x - lastX) <= 2 && std::abs(y - lastY) <= 2) continue;
            if (mFuseCount >= kMaxFuse) return;
            mFuseSegments[mFuseCount++] =
                new HUDObject("fuse", "level1/fuse", 1, float(x), float(y), 0, 1.0f, 1.0f, 0, -1, -1, -1, -1);
            lastX = x;
            lastY = y;
        }
    }
}

void GameScreen::ShowFuse() {
    // The fuse burns from its far end towards the bomb.
    const int shown = TruncToInt(mFuseLevel * (float(mFuseCount) / mFuseMax));
    for (int i = 0; i < mFuseCount; ++i) mFuseSegments[i]->mVisible = i < shown;
}

void GameScreen::TipPosition(float& x, float& y, float& z) const {
    x = y = z = 0;
    if (mFuseCount == 0) return;
    // A full fuse has no burnt segment after it, and an overspent one no segment left: the tip
    // stays on the fuse.
    int tip = TruncToInt(mFuseLevel * (float(mFuseCount) / mFuseMax));
    if (tip >= mFuseCount) tip = mFuseCount - 1;
    if (tip < 0) tip = 0;
    const HUDObject* segment = mFuseSegments[tip];
    x = segment->mPos.x + 16;
    y = segment->mPos.y + 13;
    z = segment->mPos.z;
}

void GameScreen::FuseStep(float dt) {
    mPet->Step(dt);
    mFuseTarget -= dt * mBurnRate;
    // The fuse eases towards its target, so a penalty shows as a quick burn over about a second.
    mFuseLevel += (mFuseTarget - mFuseLevel) * (dt * 30) * 0.25f;
    ShowFuse();
    float x, y, z;
    TipPosition(x, y, z);
    for (int n = SpawnsDue(dt); n > 0; --n) {
        new SparkParticle(x, y, z, RandomFloat(2, 4));
        new SmokeParticle(x, y, z, 1.0f, 3);
    }

    LetterClick();

    if (mFuseLevel < 0) {
        // The bomb goes off: one life, the game is over.
        mGameOverBkg->mVisible = true;
        mPoorTavvi->mVisible = true;
        mPlayState = EXPLOSION;
        PlaySound(3);
        mBounce = 20;
        mStepTimer = 0;
    }
}

int GameScreen::SpawnsDue(float dt) {
    constexpr float kPeriod = 1.0f / 60;
    if (!(dt > 0)) return 0;
    mSpawnClock += dt;
    int n = 0;
    // A frame of a 60 Hz display is a period give or take the rounding of its time step.
    while (mSpawnClock >= kPeriod * 0.999f) {
        mSpawnClock -= kPeriod;
        ++n;
    }
    // A stalled frame catches up at most a fifth of a second of particles.
    return n < 12 ? n : 12;
}

void GameScreen::Scoring(float dt) {
    mPet->Step(dt);
    mStepTimer += dt;
    if (mFuseLevel > 0) {
        // 120 points for every 3 units of fuse left, counted down one step at a time.
        if (mStepTimer > 0.03f) {
            mStepTimer -= 0.03f;
            mScore += 120;
            mScoreText->SetText("%06d", mScore);
            mFuseLevel -= 3;
            ShowFuse();
            float x, y, z;
            TipPosition(x, y, z);
            for (int i = 0; i < 4; ++i) new YellowStarParticle(x, y, z, RandomFloat(0, 6.28f));
        }
    } else {
        mStepTimer = 0;
        mPauseTimer += dt;
    }
    if (mPauseTimer > 3) {
        mPauseTimer = 0;
        NewWord();
        mPlayState = PLAYING;
    }
}
