#pragma once

#include "game/scene/BaseObject.h"

class HUDObject;

// A spark of the burning fuse: flies off, cools from white to red, falls, fades and shrinks.
class SparkParticle : public BaseObject {
public:
    SparkParticle(float x, float y, float z, float angle);
    ~SparkParticle() override;
    bool Update(float dt) override;

    HUDObject* mSprite = nullptr;
    float mAlpha = 0;
    float mScale = 0;
    float mX = 0;
    float mY = 0;
    float mZ = 0;
    float mVelocityX = 0;
    float mVelocityY = 0;
};
