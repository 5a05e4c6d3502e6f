/*
 * Makes a yellow-tinted star near a point, thrown in direction `angle`, and owns its sprite. Each
 * update moves it in a straight line, fades and shrinks it, and returns false once its alpha
 * reaches 0.
 */
#include "game/scene/YellowStarParticle.h"

#include <cmath>

#include "game/scene/SharedImages.h"
#include "game/scene/ParticleMotion.h"

YellowStarParticle::YellowStarParticle(float x, float y, float z, float angle)
    : BaseObject("YellowStarParticle", 0) {
    ScatterStart(x, y, mX, mY);
    mZ = z;
    mScale = RandomFloat(0.2f, 0.5f);
    mSprite = MakeParticleSprite("SparkParticle", SharedImages[IMAGE_YELLOWSTAR], 10, mX, mY, mZ, mScale);
    mSprite->mRed = 0.9254902f;
    mSprite->mGreen = 0.8235294f;
    mSprite->mBlue = 0.023529412f;
    mAlpha = RandomFloat(0.6f, 1.0f);
    const float speed = RandomFloat(2, 5);
    mVelocityX = speed * std::sin(angle);
    // Angle 0 throws straight along +y at 2 to 5 pixels per thirtieth of a second; no gravity
    // changes this.
    mVelocityY = speed * std::cos(angle);
}

YellowStarParticle::~YellowStarParticle() { delete mSprite; }

bool YellowStarParticle::Update(float dt) {
    mX += dt * mVelocityX * 30;
    mY += dt * mVelocityY * 30;
    mSprite->mPos = {mX, mY, mZ};
    // Alpha falls 1.5 per second, so a star lasts about 0.4 to 0.67 seconds.
    const bool alive = FadeBy(mSprite, mAlpha, dt * 1.5f);
    mSprite->mScale.x -= dt * 0.5f;
    mSprite->mScale.y -= dt * 0.5f;
    return alive;
}
