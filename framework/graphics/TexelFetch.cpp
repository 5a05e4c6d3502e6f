/*
 * AVX2 gather versions of TexSampler's nearest and bilinear fetches. Each handles samples in whole
 * groups of eight, clamps every place into the TexelLimit before reading, and returns how many it
 * wrote, leaving the rest to the caller's scalar loop. TexelFetchFits decides whether an image's
 * offsets suit 32-bit gather indices. Without VEXA_AVX2_DISPATCH, both fetches write nothing and
 * return 0.
 */
#include "framework/graphics/TexelFetch.h"

#include "framework/graphics/CpuDispatch.h"

#if VEXA_AVX2_DISPATCH
#include <immintrin.h>
#endif

namespace Vexa {

bool TexelFetchFits(size_t pitch, int height) {
    // Any offset y * pitch + x inside the image is below pitch * height. Keeping that product
    // below 2^31 therefore keeps the signed 32-bit gather indices from overflowing.
    return VEXA_AVX2_DISPATCH && pitch < (size_t(1) << 31) && uint64_t(pitch) * uint64_t(height) < (uint64_t(1) << 31);
}

#if VEXA_AVX2_DISPATCH

namespace {

struct LimitLanes {
    __m256i mLx, mHx, mLy, mHy;
};

VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE LimitLanes Lanes(const TexelLimit& l) {
    return {_mm256_set1_epi32(l.mLx), _mm256_set1_epi32(l.mHx), _mm256_set1_epi32(l.mLy), _mm256_set1_epi32(l.mHy)};
}

VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE __m256i Clamp(__m256i v, __m256i lo, __m256i hi) {
    return _mm256_min_epi32(_mm256_max_epi32(v, lo), hi);
}

VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE __m256i Load(const int32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Pixel j of each 128-bit lane (and j + 4 in the upper lane): the top pair's channels times the x
// weights, summed across in 32 bits; the same below; then weighted down and rounded.
VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE __m256i Down(__m256i top, __m256i bottom, __m256i wx, __m256i gy, __m256i fy) {
    // Row sums from madd are at most 256 * 255 = 65280, and gy + fy = 256, so the products fit in
    // 32 bits. The result is at most (65280 * 256 + 32768) >> 16 = 255.
    const __m256i half = _mm256_set1_epi32(32768);
    const __m256i t = _mm256_madd_epi16(top, wx), b = _mm256_madd_epi16(bottom, wx);
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(t, gy), _mm256_mullo_epi32(b, fy)), half),
                             16);
}

} // namespace

VEXA_TARGET_AVX2 int FetchNearestAvx2(const uint32_t* bits, size_t pitch, const TexelLimit& limit, const int32_t* qx,
                                      const int32_t* qy, int n, uint32_t* out) {
    const LimitLanes l = Lanes(limit);
    const __m256i pitches = _mm256_set1_epi32(int(pitch));
    const int* base = reinterpret_cast<const int*>(bits);
    int k = 0;
    // Whole groups only: for n = 21, two groups are written and 16 is returned.
    for (; k + 8 <= n; k += 8) {
        const __m256i x = Clamp(Load(qx + k), l.mLx, l.mHx), y = Clamp(Load(qy + k), l.mLy, l.mHy);
        // Element index y * pitch + x, scaled by 4 bytes per texel.
        const __m256i texels = _mm256_i32gather_epi32(base, _mm256_add_epi32(_mm256_mullo_epi32(y, pitches), x), 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), texels);
    }
    return k;
}

// The four texels are gathered; each top pair and bottom pair is interleaved channel by channel into
// 16-bit lanes, so a multiply-add by (256 - fx, fx) gives the row's sum per channel; those are weighted
// by (256 - fy, fy) in 32 bits. All integer and exact: the plain version's results.
VEXA_TARGET_AVX2 int FetchBilinearAvx2(const uint32_t* bits, size_t pitch, const TexelLimit& limit, const int32_t* qx,
                                       const int32_t* qy, int n, uint32_t* out) {
    const LimitLanes l = Lanes(limit);
    const __m256i pitches = _mm256_set1_epi32(int(pitch)), low8 = _mm256_set1_epi32(255);
    const __m256i one = _mm256_set1_epi32(1), full = _mm256_set1_epi32(256), zero = _mm256_setzero_si256();
    const int* base = reinterpret_cast<const int*>(bits);
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256i px = Load(qx + k), py = Load(qy + k);
        // Arithmetic shifts make a negative place floor: -128 gives column -1 with fx 128, and the
        // clamps then move the column to the limit.
        const __m256i ix = _mm256_srai_epi32(px, 8), iy = _mm256_srai_epi32(py, 8);
        const __m256i x0 = Clamp(ix, l.mLx, l.mHx), x1 = Clamp(_mm256_add_epi32(ix, one), l.mLx, l.mHx);
        const __m256i r0 = _mm256_mullo_epi32(Clamp(iy, l.mLy, l.mHy), pitches);
        const __m256i r1 = _mm256_mullo_epi32(Clamp(_mm256_add_epi32(iy, one), l.mLy, l.mHy), pitches);
        const __m256i p00 = _mm256_i32gather_epi32(base, _mm256_add_epi32(r0, x0), 4);
        const __m256i p10 = _mm256_i32gather_epi32(base, _mm256_add_epi32(r0, x1), 4);
        const __m256i p01 = _mm256_i32gather_epi32(base, _mm256_add_epi32(r1, x0), 4);
        const __m256i p11 = _mm256_i32gather_epi32(base, _mm256_add_epi32(r1, x1), 4);
        const __m256i fx = _mm256_and_si256(px, low8), fy = _mm256_and_si256(py, low8);
        // Each 32-bit lane holds 256 - fx in its low 16 bits and fx in its high 16, matching the
        // (left, right) byte pairs the unpacks build. One madd then yields (256 - fx) * left + fx
        // * right per channel.
        const __m256i wx = _mm256_or_si256(_mm256_sub_epi32(full, fx), _mm256_slli_epi32(fx, 16));
        const __m256i gy = _mm256_sub_epi32(full, fy);
        // Byte interleaves stay inside each 128-bit half: topLo holds pixels 0 and 1 (4 and 5
        // above), topHi pixels 2 and 3 (6 and 7).
        const __m256i topLo = _mm256_unpacklo_epi8(p00, p10), topHi = _mm256_unpackhi_epi8(p00, p10);
        const __m256i bottomLo = _mm256_unpacklo_epi8(p01, p11), bottomHi = _mm256_unpackhi_epi8(p01, p11);
        // Widening against zero gives one pixel's four channel pairs, and shuffle 0x00 broadcasts
        // that pixel's weights (0x55, 0xAA and 0xFF serve the next three). With fx = 64, fy = 0,
        // left 0 and right 255: (64 * 255 * 256 + 32768) >> 16 = 64.
        const __m256i s0 = Down(_mm256_unpacklo_epi8(topLo, zero), _mm256_unpacklo_epi8(bottomLo, zero),
                                _mm256_shuffle_epi32(wx, 0x00), _mm256_shuffle_epi32(gy, 0x00), _mm256_shuffle_epi32(fy, 0x00));
        const __m256i s1 = Down(_mm256_unpackhi_epi8(topLo, zero), _mm256_unpackhi_epi8(bottomLo, zero),
                                _mm256_shuffle_epi32(wx, 0x55), _mm256_shuffle_epi32(gy, 0x55), _mm256_shuffle_epi32(fy, 0x55));
        const __m256i s2 = Down(_mm256_unpacklo_epi8(topHi, zero), _mm256_unpacklo_epi8(bottomHi, zero),
                                _mm256_shuffle_epi32(wx, 0xAA), _mm256_shuffle_epi32(gy, 0xAA), _mm256_shuffle_epi32(fy, 0xAA));
        const __m256i s3 = Down(_mm256_unpackhi_epi8(topHi, zero), _mm256_unpackhi_epi8(bottomHi, zero),
                                _mm256_shuffle_epi32(wx, 0xFF), _mm256_shuffle_epi32(gy, 0xFF), _mm256_shuffle_epi32(fy, 0xFF));
        // Packs also work per 128-bit half, so s0..s3 come back as pixels 0-3 and 4-7 in order. No
        // value exceeds 255, so saturation changes none.
        const __m256i packed = _mm256_packus_epi16(_mm256_packus_epi32(s0, s1), _mm256_packus_epi32(s2, s3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), packed);
    }
    return k;
}

#else

// Nothing is fetched here; the caller's scalar loop handles all n samples.
int FetchNearestAvx2(const uint32_t*, size_t, const TexelLimit&, const int32_t*, const int32_t*, int, uint32_t*) {
    return 0;
}
int FetchBilinearAvx2(const uint32_t*, size_t, const TexelLimit&, const int32_t*, const int32_t*, int, uint32_t*) {
    return 0;
}

#endif

} // namespace Vexa
