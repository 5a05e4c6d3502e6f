#pragma once

// The bilinear samples of rotated drawing. A sample's place is a 16.16 fixed-point source position;
// its 2x2 neighbourhood is weighted by the products of the fractions (the x fraction's lowest bit
// forced to 1), each product taken >> 16, and every channel is the weighted sum >> 16.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Vexa {

// The sample at place (u, v) from the four pixels around it (p10 right of p00, p01 below).
inline uint32_t RotatedSample(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int64_t u, int64_t v) {
    const uint64_t fx = uint64_t(u & 0xFFFF) | 1, fy = uint64_t(v & 0xFFFF);
    const uint64_t w00 = ((65536 - fx) * (65536 - fy)) >> 16, w10 = (fx * (65536 - fy)) >> 16;
    const uint64_t w01 = ((65536 - fx) * fy) >> 16, w11 = (fx * fy) >> 16;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint64_t ch = (w00 * ((p00 >> shift) & 0xFF) + w10 * ((p10 >> shift) & 0xFF) +
                             w01 * ((p01 >> shift) & 0xFF) + w11 * ((p11 >> shift) & 0xFF)) >> 16;
        out |= uint32_t(std::min<uint64_t>(ch, 255)) << shift;
    }
    return out;
}

// n samples at places (u + k du, v + k dv), k = 0..n-1, relative to `bits` (row pitch in pixels); every
// sample's neighbourhood lies within the pixels that may be read.
void RotatedSamples(const uint32_t* bits, size_t pitch, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                    uint32_t* out);

// The same for any source: get(x, y) reads a pixel.
template <class Get>
void RotatedSamplesWith(const Get& get, int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* out) {
    for (int k = 0; k < n; ++k, u += du, v += dv) {
        const int x = int(u >> 16), y = int(v >> 16);
        out[k] = RotatedSample(get(x, y), get(x + 1, y), get(x, y + 1), get(x + 1, y + 1), u, v);
    }
}

// Narrows [lo, hi] to the k with low <= a + k d <= high (empty when lo > hi afterwards).
void NarrowToRange(int64_t a, int64_t d, int64_t low, int64_t high, int64_t& lo, int64_t& hi);

} // namespace Vexa
