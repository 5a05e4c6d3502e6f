#include "framework/graphics/OverRow.h"

#include "framework/graphics/Blend.h"
#include "framework/graphics/PixelLanes.h"

namespace Vexa {

#if VEXA_AVX2_DISPATCH

// The rule's two divisions, eight lanes at a time:
// - new alpha na = da + (255 - da) * sa / 255: x / 255 is (x + 1 + (x >> 8)) >> 8 for x up to 65535.
// - weight w = sa * 255 / na, by float division and truncation. The numerator N = sa * 255 and the
//   divisor D = na are exact in a float. Where N / D is an integer the quotient is exact; otherwise
//   N / D = k - r / D with 1 <= r < D, and the correctly rounded quotient could only reach k if
//   r / D <= k * 2^-24, that is r * 2^24 <= k * D, which N = k * D - r < 2^16 rules out. So the
//   truncated float quotient is the integer quotient. (The tests also try all 65536 alpha pairs.)
// The colour is then mixed in 16-bit words without moving the channels: blue and red are the even
// bytes, green stays in the high byte of its word. For a weight f of at most 255, the high half of
// c * (f << 8) is (c * f) >> 8, and (g << 8) * (f << 8) has g * f as its high half, whose high byte,
// kept in place, is ((g * f) >> 8) << 8. Both weights w and 256 - w are at most 255 wherever the
// source alpha is not 0 (w is at least 1 there); the other pixels are left as they were.
namespace {

// Over for eight pixels, given each pixel's weight shifted left by 8 in both of its words and the new
// alpha in the top byte.
VEXA_TARGET_AVX2 inline __m256i Mix(__m256i sv, __m256i dv, __m256i w8, __m256i alphaTop) {
    const __m256i blueRed = _mm256_set1_epi32(0x00FF00FF), green = _mm256_set1_epi32(0x0000FF00);
    __m256i iw8 = _mm256_sub_epi16(_mm256_setzero_si256(), w8);  // (256 - w) << 8, modulo 2^16
    __m256i br = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_and_si256(sv, blueRed), w8),
                                  _mm256_mulhi_epu16(_mm256_and_si256(dv, blueRed), iw8));
    __m256i g = _mm256_add_epi16(_mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(sv, green), w8), green),
                                 _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(dv, green), iw8), green));
    return _mm256_or_si256(_mm256_or_si256(br, g), alphaTop);
}

} // namespace

VEXA_TARGET_AVX2 void OverRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1), c255 = _mm256_set1_epi32(255);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (_mm256_testz_si256(sv, alpha)) continue;  // all eight transparent
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i* out = reinterpret_cast<__m256i*>(d + i);
        if (_mm256_testc_si256(sv, alpha)) {
            // All eight opaque: the new alpha is 255 and the weight 255 whatever lies below.
            _mm256_storeu_si256(out, Mix(sv, dv, _mm256_set1_epi32(int(0xFF00FF00u)), alpha));
            continue;
        }
        __m256i sa = _mm256_srli_epi32(sv, 24);
        __m256i keep = _mm256_cmpeq_epi32(sa, zero);  // transparent source pixels leave the destination
        if (_mm256_testc_si256(dv, alpha)) {
            // All eight below opaque: the new alpha stays 255 and the weight is the source alpha.
            __m256i mixed = Mix(sv, dv, ByteToWordsHigh<3>(sv), alpha);
            _mm256_storeu_si256(out, _mm256_blendv_epi8(mixed, dv, keep));
            continue;
        }
        __m256i da = _mm256_srli_epi32(dv, 24);
        // Both factors fit 16 bits and so does their product: the 16-bit multiply is exact.
        __m256i x = _mm256_mullo_epi16(_mm256_sub_epi32(c255, da), sa);
        __m256i na = _mm256_add_epi32(
            da, _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, one), _mm256_srli_epi32(x, 8)), 8));
        __m256 num = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_slli_epi32(sa, 8), sa));
        __m256 den = _mm256_cvtepi32_ps(_mm256_max_epi32(na, one));  // na is 0 only where sa is
        __m256i w = _mm256_cvttps_epi32(_mm256_div_ps(num, den));
        __m256i mixed = Mix(sv, dv, ByteToWordsHigh<0>(w), _mm256_slli_epi32(na, 24));
        _mm256_storeu_si256(out, _mm256_blendv_epi8(mixed, dv, keep));
    }
    for (; i < n; ++i)
        if (s[i] >> 24) d[i] = BlendOver(d[i], s[i], s[i] >> 24);
}

#else

// Without AVX2 in the build the row goes pixel by pixel.
void OverRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] >> 24) d[i] = BlendOver(d[i], s[i], s[i] >> 24);
}

#endif

} // namespace Vexa
