#pragma once

// Texel reads of the textured-triangle rasteriser from a source of 32-bit pixels, a run of places at a
// time. Nearest: the texel at (qx, qy), each clamped into the limit. Bilinear: a place's upper bits are
// the left or top texel and its low 8 bits the weight of the right or bottom one; the four texels
// (each coordinate clamped) are weighted by the products of the weights and every channel rounded,
// (sum + 32768) >> 16.

#include <cstddef>
#include <cstdint>

namespace Vexa {

struct TexelLimit {
    int mLx, mHx, mLy, mHy;  // texels that may be read, inclusive
};

// Whether the vector versions may address every texel of a source this large with 32-bit offsets.
bool TexelFetchFits(size_t pitch, int height);

// The texels at places (qx[i], qy[i]) from `bits` (row pitch in pixels) into out, eight at a time:
// returns how many were done (n rounded down to a multiple of 8), the rest is the caller's. AVX2
// versions, for processors that have it and sources TexelFetchFits accepts.
int FetchNearestAvx2(const uint32_t* bits, size_t pitch, const TexelLimit& limit, const int32_t* qx,
                     const int32_t* qy, int n, uint32_t* out);
int FetchBilinearAvx2(const uint32_t* bits, size_t pitch, const TexelLimit& limit, const int32_t* qx,
                      const int32_t* qy, int n, uint32_t* out);

} // namespace Vexa
