#include "framework/graphics/RotatedSamples.h"

#include "framework/graphics/CpuDispatch.h"

#if VEXA_AVX2_DISPATCH
#include <immintrin.h>
#endif

namespace Vexa {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

void RotatedSamplesPlain(const uint32_t* bits, size_t pitch, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                         uint32_t* out) {
    RotatedSamplesWith([bits, pitch](int x, int y) { return bits[size_t(y) * pitch + size_t(x)]; }, u, v, du, dv, n,
                       out);
}

#if VEXA_AVX2_DISPATCH

// A byte shuffle widening pixel j of each 128-bit lane to four 32-bit channels.
VEXA_TARGET_AVX2 inline __m256i Widen(int j) {
    const char b = char(4 * j), z = char(-128);
    return _mm256_setr_epi8(b, z, z, z, char(b + 1), z, z, z, char(b + 2), z, z, z, char(b + 3), z, z, z, b, z, z, z,
                            char(b + 1), z, z, z, char(b + 2), z, z, z, char(b + 3), z, z, z);
}

// Pixel j (and j + 4 in the upper lane): channel pairs times weight pairs, top plus bottom, shifted,
// with the large weight's texel added back.
VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE __m256i Channels(__m256i big, __m256i top, __m256i bottom, __m256i wt, __m256i wb,
                                                     __m256i widen) {
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(top, wt), _mm256_madd_epi16(bottom, wb));
    return _mm256_add_epi32(_mm256_srai_epi32(sum, 16), _mm256_shuffle_epi8(big, widen));
}

// Eight samples at a time. The four neighbours are gathered; each pixel's top pair and bottom pair are
// interleaved channel by channel into 16-bit lanes, so one multiply-add per pair gives weight * channel
// summed across, per channel, in 32 bits. All integer: the results are the plain version's.
VEXA_TARGET_AVX2 void RotatedSamplesAvx2(const uint32_t* bits, int pitch, int32_t u, int32_t v, int32_t du,
                                         int32_t dv, int n, uint32_t* out) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(du)));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dv)));
    const __m256i stepU = _mm256_set1_epi32(8 * du), stepV = _mm256_set1_epi32(8 * dv);
    const __m256i pitches = _mm256_set1_epi32(pitch), low16 = _mm256_set1_epi32(0xFFFF);
    const __m256i one = _mm256_set1_epi32(1), unit = _mm256_set1_epi32(65536), half = _mm256_set1_epi32(32767);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i widen0 = Widen(0), widen1 = Widen(1), widen2 = Widen(2), widen3 = Widen(3);
    const int* base = reinterpret_cast<const int*>(bits);
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256i at =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), pitches), _mm256_srai_epi32(uu, 16));
        const __m256i p00 = _mm256_i32gather_epi32(base, at, 4);
        const __m256i p10 = _mm256_i32gather_epi32(base + 1, at, 4);
        const __m256i p01 = _mm256_i32gather_epi32(base + pitch, at, 4);
        const __m256i p11 = _mm256_i32gather_epi32(base + pitch + 1, at, 4);
        const __m256i fx = _mm256_or_si256(_mm256_and_si256(uu, low16), one), fy = _mm256_and_si256(vv, low16);
        const __m256i gx = _mm256_sub_epi32(unit, fx), gy = _mm256_sub_epi32(unit, fy);
        // The products stay below 2^32: their low 32 bits, shifted as unsigned, are exact.
        const __m256i w00 = _mm256_srli_epi32(_mm256_mullo_epi32(gx, gy), 16);
        const __m256i w10 = _mm256_srli_epi32(_mm256_mullo_epi32(fx, gy), 16);
        const __m256i w01 = _mm256_srli_epi32(_mm256_mullo_epi32(gx, fy), 16);
        const __m256i w11 = _mm256_srli_epi32(_mm256_mullo_epi32(fx, fy), 16);
        // The multiply-add reads weights as signed 16-bit: one of 32768 or more counts 65536 too little.
        // The weights add up to at most 65536 and the x fraction is odd, so at most one per sample is
        // that large; its texel's channels are added back after the shift.
        __m256i big = _mm256_and_si256(p00, _mm256_cmpgt_epi32(w00, half));
        big = _mm256_or_si256(big, _mm256_and_si256(p10, _mm256_cmpgt_epi32(w10, half)));
        big = _mm256_or_si256(big, _mm256_and_si256(p01, _mm256_cmpgt_epi32(w01, half)));
        big = _mm256_or_si256(big, _mm256_and_si256(p11, _mm256_cmpgt_epi32(w11, half)));
        const __m256i wTop = _mm256_or_si256(w00, _mm256_slli_epi32(w10, 16));
        const __m256i wBottom = _mm256_or_si256(w01, _mm256_slli_epi32(w11, 16));
        const __m256i topLo = _mm256_unpacklo_epi8(p00, p10), topHi = _mm256_unpackhi_epi8(p00, p10);
        const __m256i bottomLo = _mm256_unpacklo_epi8(p01, p11), bottomHi = _mm256_unpackhi_epi8(p01, p11);
        const __m256i s0 = Channels(big, _mm256_unpacklo_epi8(topLo, zero), _mm256_unpacklo_epi8(bottomLo, zero),
                                    _mm256_shuffle_epi32(wTop, 0x00), _mm256_shuffle_epi32(wBottom, 0x00), widen0);
        const __m256i s1 = Channels(big, _mm256_unpackhi_epi8(topLo, zero), _mm256_unpackhi_epi8(bottomLo, zero),
                                    _mm256_shuffle_epi32(wTop, 0x55), _mm256_shuffle_epi32(wBottom, 0x55), widen1);
        const __m256i s2 = Channels(big, _mm256_unpacklo_epi8(topHi, zero), _mm256_unpacklo_epi8(bottomHi, zero),
                                    _mm256_shuffle_epi32(wTop, 0xAA), _mm256_shuffle_epi32(wBottom, 0xAA), widen2);
        const __m256i s3 = Channels(big, _mm256_unpackhi_epi8(topHi, zero), _mm256_unpackhi_epi8(bottomHi, zero),
                                    _mm256_shuffle_epi32(wTop, 0xFF), _mm256_shuffle_epi32(wBottom, 0xFF), widen3);
        const __m256i packed = _mm256_packus_epi16(_mm256_packus_epi32(s0, s1), _mm256_packus_epi32(s2, s3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), packed);
        uu = _mm256_add_epi32(uu, stepU);
        vv = _mm256_add_epi32(vv, stepV);
    }
    RotatedSamplesPlain(bits, size_t(pitch), u + int64_t(k) * du, v + int64_t(k) * dv, du, dv, n - k, out + k);
}

#endif

} // namespace

void RotatedSamples(const uint32_t* bits, size_t pitch, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                    uint32_t* out) {
#if VEXA_AVX2_DISPATCH
    // The vector version keeps places and pixel offsets in 32 bits: the places are linear in k, so the
    // first and last bound all of them.
    if (CpuHasAvx2() && n >= 8) {
        constexpr int64_t kLimit = int64_t(1) << 31;
        const int64_t lastU = u + int64_t(n - 1) * du, lastV = v + int64_t(n - 1) * dv;
        const int64_t maxX = (std::max(u, lastU) >> 16) + 1, maxY = (std::max(v, lastV) >> 16) + 1;
        if (std::min(u, lastU) >= 0 && std::min(v, lastV) >= 0 && std::max(u, lastU) < kLimit &&
            std::max(v, lastV) < kLimit && int64_t(pitch) < kLimit && maxY * int64_t(pitch) + maxX < kLimit) {
            RotatedSamplesAvx2(bits, int(pitch), int32_t(u), int32_t(v), int32_t(du), int32_t(dv), n, out);
            return;
        }
    }
#endif
    RotatedSamplesPlain(bits, pitch, u, v, du, dv, n, out);
}

void NarrowToRange(int64_t a, int64_t d, int64_t low, int64_t high, int64_t& lo, int64_t& hi) {
    if (d == 0) {
        if (a < low || a > high) hi = lo - 1;
    } else if (d > 0) {
        lo = std::max(lo, CeilDiv(low - a, d));
        hi = std::min(hi, FloorDiv(high - a, d));
    } else {
        lo = std::max(lo, CeilDiv(a - high, -d));
        hi = std::min(hi, FloorDiv(a - low, -d));
    }
}

} // namespace Vexa
