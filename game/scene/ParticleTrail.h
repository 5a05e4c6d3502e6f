#pragma once

#include "game/scene/BaseObject.h"

class HUDObject;

// A fading copy of a sprite left where the sprite was; for a mesh-animated sprite the copy keeps
// the corners it was last drawn with.
class ParticleTrail : public BaseObject {
public:
    // `unused` is kept so every call site passes the same five values.
    ParticleTrail(HUDObject* source, float velocityX, float velocityY, float unused, float fadeRate);
    ~ParticleTrail() override;
    bool Update(float dt) override;

    bool mMesh = false;
    HUDObject* mSprite = nullptr;
    float mAlpha = 0;
    float mVelocityX = 0;
    float mVelocityY = 0;
    float mFadeRate = 0;
};
