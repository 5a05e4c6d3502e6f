#pragma once

#include "game/scene/BaseObject.h"

class HUDObject;

// A yellow glint of a revealed letter: drifts off in a straight line, fading and shrinking.
class YellowStarParticle : public BaseObject {
public:
    YellowStarParticle(float x, float y, float z, float angle);
    ~YellowStarParticle() override;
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
