/*
 * Makes a heart sprite at a point, hidden through a random start delay. After that each update
 * slows it by drag, pulls it down, moves, shrinks and fades it, and leaves a still ParticleTrail
 * copy at most every 0.05 seconds; it returns false once its alpha reaches 0.
 */
#include "game/scene/StarParticle.h"

#include <cmath>

#include "game/scene/SharedImages.h"
#include "game/scene/ParticleMotion.h"
#include "game/scene/ParticleTrail.h"

StarParticle::StarParticle(float x, float y, float z, float angle)
    : BaseObject("StarParticle", 0), mScale(0.4f), mX(x), mY(y), mZ(z) {
    // Layer 50 draws hearts above the play screen's layer 0 to 10 objects.
    mSprite = MakeParticleSprite("HeartsParticle", SharedImages[IMAGE_STAR], 50, x, y, z, 0.4f);
    mSprite->mVisible = false;
    mAlpha = RandomFloat(0.4f, 0.7f);
    const float speed = RandomFloat(12, 20);
    mVelocityX = speed * std::sin(angle);
    mVelocityY = speed * std::cos(angle);
    mStartDelay = RandomFloat(0, 0.1f);
}

StarParticle::~StarParticle() { delete mSprite; }

bool StarParticle::Update(float dt) {
    mStartDelay -= dt;
    // Returning true keeps the hidden heart in the list while its delay, up to 0.1 seconds, runs
    // out.
    if (mStartDelay > 0)
        return true;
    mSprite->mVisible = true;

    // Air drag: 8 % of the speed lost every hundredth of a second, at most once an update.
    mDragTimer += dt;
    // The subtraction keeps any remainder, so a long update still applies drag only once.
    if (mDragTimer > 0.01f) {
        mDragTimer -= 0.01f;
        mVelocityX *= 0.92f;
        mVelocityY *= 0.92f;
    }
    mVelocityY += dt * 10;
    mX += dt * mVelocityX * 30;
    mY += dt * mVelocityY * 30;
    mSprite->mPos = {mX, mY, mZ};

    mSprite->mScale.x -= dt * 0.25f;
    mSprite->mScale.y -= dt * 0.25f;
    // Alpha falls 0.375 per second, so a heart starting at 0.4 to 0.7 lasts about 1.1 to 1.9
    // seconds; no trail is left on its last update.
    if (!FadeBy(mSprite, mAlpha, dt * 0.375f))
        return false;

    mTrailTimer += dt;
    if (mTrailTimer > 0.05f) {
        mTrailTimer -= 0.05f;
        // Zero velocity keeps the copy where the heart is now; it fades 0.3 to 0.7 per second.
        new ParticleTrail(mSprite, 0, 0, 0, RandomFloat(0.3f, 0.7f));
    }
    return true;
}
