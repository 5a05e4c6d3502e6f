#pragma once

#include <cstdint>

namespace Vexa {

// The framework's random generator. Every random draw of the framework and the game comes from
// it, so a demo, which stores the seed, replays the same draws. Main thread only.
void SeedRandom(uint32_t seed);
// A value in 0 .. 2^31 - 1.
int RandomNext();

} // namespace Vexa
