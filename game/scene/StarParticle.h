#pragma once

#include "game/scene/BaseObject.h"

class HUDObject;

// A heart thrown out of a solved tile: after a short random delay it flies off, slows, falls,
// fades and shrinks, leaving a trail of fading copies behind.
class StarParticle : public BaseObject {
public:
    StarParticle(float x, float y, float z, float angle);
    ~StarParticle() override;
    bool Update(float dt) override;

    HUDObject* mSprite = nullptr;
    float mAlpha = 0;
    float mTrailTimer = 0;
    float mScale = 0;
    float mDragTimer = 0;
    float mX = 0;
    float mY = 0;
    float mZ = 0;
    float mVelocityX = 0;
    float mVelocityY = 0;
    float mStartDelay = 0;
};
