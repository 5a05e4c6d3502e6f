#include "framework/graphics/AdditiveRows.h"

#include "framework/graphics/PixelLanes.h"

namespace Vexa {

#if VEXA_AVX2_DISPATCH

// The channels are taken apart into 16-bit words without moving them: blue and red are the even
// bytes, green stays in the high byte of its word. For a factor f of at most 255, the high half of
// c * (f << 8) is (c * f) >> 8, and for green (g << 8) * (f << 8) has g * f as its high half, whose
// high byte, kept in place, is ((g * f) >> 8) << 8. The saturating byte add is the rule's
// min(d + x, 255); the alpha byte of what is added is 0, so the destination alpha stays.
namespace {

VEXA_TARGET_AVX2 inline void AddInto(uint32_t* d, __m256i add) {
    __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_adds_epu8(dv, add));
}

} // namespace

VEXA_TARGET_AVX2 void AddRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        AddInto(d + i, _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), colour));
    for (; i < n; ++i) d[i] = AddPixel(d[i], s[i], false);
}

VEXA_TARGET_AVX2 void AddAlphaRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    const __m256i blueRed = _mm256_set1_epi32(0x00FF00FF), green = _mm256_set1_epi32(0x0000FF00);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i a = ByteToWordsHigh<3>(sv);
        __m256i br = _mm256_mulhi_epu16(_mm256_and_si256(sv, blueRed), a);
        __m256i g = _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(sv, green), a), green);
        AddInto(d + i, _mm256_or_si256(br, g));
    }
    for (; i < n; ++i) d[i] = AddPixel(d[i], s[i], true);
}

// Two scalings: by the colour multiplier k, then by the alpha; green's first product is taken as
// (g << 8) * k, whose high half is (g * k) >> 8 as a plain number, and its second as the low half of
// that times a, whose high byte is the result in place.
VEXA_TARGET_AVX2 void AddColoredRowAvx2(uint32_t* d, const uint32_t* s, int n, const AddColor& k) {
    const __m256i blueRed = _mm256_set1_epi32(0x00FF00FF), green = _mm256_set1_epi32(0x0000FF00);
    const __m256i kbr = _mm256_set1_epi32(int((k.mR << 24) | (k.mB << 8))), kg = _mm256_set1_epi32(int(k.mG));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i a = ByteToWordsHigh<3>(sv);
        __m256i br = _mm256_mulhi_epu16(_mm256_mulhi_epu16(_mm256_and_si256(sv, blueRed), kbr), a);
        __m256i g = _mm256_mulhi_epu16(_mm256_and_si256(sv, green), kg);
        g = _mm256_and_si256(_mm256_mullo_epi16(g, _mm256_srli_epi16(a, 8)), green);
        AddInto(d + i, _mm256_or_si256(br, g));
    }
    for (; i < n; ++i) d[i] = AddPixelColored(d[i], s[i], k);
}

#else

// Without AVX2 in the build the rows go pixel by pixel.
void AddRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = AddPixel(d[i], s[i], false);
}
void AddAlphaRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = AddPixel(d[i], s[i], true);
}
void AddColoredRowAvx2(uint32_t* d, const uint32_t* s, int n, const AddColor& k) {
    for (int i = 0; i < n; ++i) d[i] = AddPixelColored(d[i], s[i], k);
}

#endif

} // namespace Vexa
