#include "framework/app/AppRandom.h"

#include <random>

namespace Vexa {
namespace {

// The Mersenne twister's sequence for a seed is fixed by the language standard: the same on
// every machine and library, as replays need.
std::mt19937& Generator() {
    static std::mt19937 generator(1);
    return generator;
}

} // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

int RandomNext() { return static_cast<int>(Generator()() >> 1); }

} // namespace Vexa
