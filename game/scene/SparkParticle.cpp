/*
 * Makes a spark near a point, thrown in direction `angle`, and owns its sprite. Each update cools
 * its colour, moves it under gravity, fades and shrinks it, and returns false once its alpha
 * reaches 0.
 */
#include "game/scene/SparkParticle.h"

#include <cmath>

#include "game/scene/SharedImages.h"
#include "game/scene/ParticleMotion.h"

SparkParticle::SparkParticle(float x, float y, float z, float angle) : BaseObject("SparkParticle", 0) {
    ScatterStart(x, y, mX, mY);
    mZ = z;
    mScale = RandomFloat(0.2f, 0.5f);
    mSprite = MakeParticleSprite("SparkParticle", SharedImages[IMAGE_SPARK], 10, mX, mY, mZ, mScale);
    mAlpha = RandomFloat(0.6f, 1.0f);
    const float speed = RandomFloat(2, 5);
    // Angle 0 throws straight along +y; the speed is 2 to 5 pixels per thirtieth of a second.
    mVelocityX = speed * std::sin(angle);
    mVelocityY = speed * std::cos(angle);
}

SparkParticle::~SparkParticle() { delete mSprite; }

bool SparkParticle::Update(float dt) {
    // Cools from white towards red.
    mSprite->mRed += (1 - mSprite->mRed) * dt * 7;
    // Green and blue lose 7 × dt of themselves per update: with dt 0.01, 1.0 becomes 0.93.
    mSprite->mGreen -= dt * mSprite->mGreen * 7;
    mSprite->mBlue -= dt * mSprite->mBlue * 7;
    mX += dt * mVelocityX * 30;
    mY += dt * mVelocityY * 30;
    // Gravity adds 10 to the y velocity each second.
    mVelocityY += dt * 10;
    mSprite->mPos = {mX, mY, mZ};
    // Alpha falls 1.5 per second, so a spark lasts about 0.4 to 0.67 seconds.
    const bool alive = FadeBy(mSprite, mAlpha, dt * 1.5f);
    mSprite->mScale.x -= dt * 0.5f;
    mSprite->mScale.y -= dt * 0.5f;
    return alive;
}
