#pragma once

#include "game/scene/HUDObject.h"
#include "game/core/Helpers.h"

// Steps shared by the particles.

// A centred sprite for a particle, scaled the same in x and y; the particle owns it.
inline HUDObject* MakeParticleSprite(const char* name, Vexa::Image* image, int layer, float x, float y, float z,
                                     float scale) {
    HUDObject* sprite = new HUDObject(name, image, layer, x, y, z, scale, scale, 0, -1, -1, -1, -1);
    sprite->mAnchor = {0, 0, 0};
    return sprite;
}

// Where sparks and smoke start: a few pixels round a point offset from the given one.
inline void ScatterStart(float x, float y, float& outX, float& outY) {
    outX = x + RandomFloat(-5, 5) + 20;
    outY = y + RandomFloat(-5, 5) + 15;
}

// Lowers alpha by `amount`, never below 0, and shows it on the sprite; true while it is above 0.
inline bool FadeBy(HUDObject* sprite, float& alpha, float amount) {
    alpha -= amount;
    if (alpha < 0)
        alpha = 0;
    sprite->mAlpha = alpha;
    return alpha > 0;
}
