#include "framework/graphics/ModulatedRow.h"

#include "framework/graphics/Blend.h"
#include "framework/graphics/CpuDispatch.h"

#if VEXA_AVX2_DISPATCH
#include <immintrin.h>
#endif

namespace Vexa {

#if VEXA_AVX2_DISPATCH

// Channels in 16-bit words: blue and red from the even bytes, green from the odd ones shifted down.
// s_c * colour_c stays under 65536, and the high half of its product with the effective alpha o is
// the rule's (s_c * colour_c * o) >> 16; d_c * (256 - o) stays under 65536 too, and each word's sum
// is at most 255.
VEXA_TARGET_AVX2 void ModulatedOntoOpaqueRowAvx2(uint32_t* d, const uint32_t* s, int n, const Color& c) {
    const __m256i one = _mm256_set1_epi32(1), c256 = _mm256_set1_epi32(256), byte = _mm256_set1_epi32(0xFF);
    const __m256i blueRed = _mm256_set1_epi32(0x00FF00FF), alpha = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i ca = _mm256_set1_epi32(c.mAlpha), cbr = _mm256_set1_epi32((c.mRed << 16) | c.mBlue);
    const __m256i cg = _mm256_set1_epi32(c.mGreen);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i x = _mm256_mullo_epi16(_mm256_srli_epi32(sv, 24), ca);
        __m256i o = _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, one), _mm256_srli_epi32(x, 8)), 8);
        __m256i iw = _mm256_sub_epi32(c256, o);
        __m256i oo = _mm256_or_si256(o, _mm256_slli_epi32(o, 16)), iwiw = _mm256_or_si256(iw, _mm256_slli_epi32(iw, 16));
        __m256i br = _mm256_add_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_and_si256(sv, blueRed), cbr), oo),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(dv, blueRed), iwiw), 8));
        __m256i g = _mm256_add_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(sv, 8), byte), cg), o),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(dv, 8), byte), iw), 8));
        __m256i out = _mm256_or_si256(_mm256_or_si256(br, _mm256_slli_epi32(g, 8)), alpha);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
    }
    for (; i < n; ++i) d[i] = BlendModulatedOntoOpaque(d[i], s[i], c);
}

#else

// Without AVX2 in the build the row goes pixel by pixel.
void ModulatedOntoOpaqueRowAvx2(uint32_t* d, const uint32_t* s, int n, const Color& c) {
    for (int i = 0; i < n; ++i) d[i] = BlendModulatedOntoOpaque(d[i], s[i], c);
}

#endif

} // namespace Vexa
