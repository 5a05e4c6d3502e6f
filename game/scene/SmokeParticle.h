#pragma once

#include "game/scene/BaseObject.h"

class HUDObject;

// A puff of smoke from the fuse: rises slowly, grows, darkens and fades.
class SmokeParticle : public BaseObject {
public:
    SmokeParticle(float x, float y, float z, float sizeFactor, int layer);
    ~SmokeParticle() override;
    bool Update(float dt) override;

    HUDObject* mSprite = nullptr;
    float mAlpha = 0;
    float mScale = 0;
    float mX = 0;
    float mY = 0;
    float mZ = 0;
    float mVelocityX = 0;
    float mVelocityY = 0;
    // How many puffs this one stands for where fewer, denser puffs are drawn in place of many:
    // its sprite shows the alpha that many puffs of its alpha would give laid over each other.
    int mStandsFor = 1;
};
