#pragma once

namespace Vexa {
class Image;
}

// The pictures of the effects, fetched once before any screen exists so that particles and
// wipes can be made during updates, while the resource registry refuses requests by name.
struct ParticleImages {
    Vexa::Image* star = nullptr;
    Vexa::Image* yellowStar = nullptr;
    Vexa::Image* spark = nullptr;
    Vexa::Image* smoke = nullptr;
    Vexa::Image* paw = nullptr;
};

// The game's table; empty (null images, drawn as nothing) until LoadParticleImages runs.
extern ParticleImages gParticleImages;

// Fetches "global/star", "global/yellowstar", "global/spark", "global/smoke" and "global/paw"
// through the game's registry (outside the frame).
void LoadParticleImages();
