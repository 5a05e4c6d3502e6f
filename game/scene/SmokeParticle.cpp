/*
 * Makes a grey smoke puff near a point and owns its sprite. Each update lets it rise and drift,
 * darken, grow and fade, and returns false once its alpha reaches 0.
 */
#include "game/scene/SmokeParticle.h"

#include <cmath>

#include "game/scene/SharedImages.h"
#include "game/scene/ParticleMotion.h"

SmokeParticle::SmokeParticle(float x, float y, float z, float sizeFactor, int layer)
    : BaseObject("SmokeParticle", 0) {
    ScatterStart(x, y, mX, mY);
    mZ = z;
    mScale = RandomFloat(0.5f, 0.7f) * sizeFactor;
    mSprite = MakeParticleSprite("SmokeParticle", SharedImages[IMAGE_SMOKE], layer, mX, mY, mZ, mScale);
    mSprite->mRed = mSprite->mGreen = mSprite->mBlue = 0.65882355f;
    mSprite->mRotation = RandomFloat(0, 360);
    mAlpha = RandomFloat(0.4f, 0.6f);
    mVelocityX = RandomFloat(-0.5f, 0.5f);
    // The y velocity is always negative, 1 to 3 pixels per thirtieth of a second, so every puff
    // rises.
    mVelocityY = -RandomFloat(1, 3);
}

SmokeParticle::~SmokeParticle() { delete mSprite; }

bool SmokeParticle::Update(float dt) {
    mX += dt * mVelocityX * 30;
    mY += dt * mVelocityY * 30;
    mSprite->mPos = {mX, mY, mZ};
    // Each colour channel drops by 0.1 per second.
    mSprite->mRed -= dt * 0.1f;
    mSprite->mGreen -= dt * 0.1f;
    mSprite->mBlue -= dt * 0.1f;
    // Alpha falls by 0.5 per second, so a puff starting at 0.4 to 0.6 lasts 0.8 to 1.2 seconds;
    // its lifetime follows this single-puff alpha, not the stronger shown one.
    const bool alive = FadeBy(mSprite, mAlpha, dt * 0.5f);
    // Example: alpha 0.5 standing for 3 puffs shows 1 - 0.5^3 = 0.875.
    if (mStandsFor > 1) mSprite->mAlpha = 1 - std::pow(1 - mAlpha, float(mStandsFor));
    mSprite->mScale.x += dt * 0.5f;
    mSprite->mScale.y += dt * 0.5f;
    return alive;
}
