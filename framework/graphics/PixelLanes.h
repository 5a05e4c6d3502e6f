#pragma once

// Helpers shared by the hand-written AVX2 pixel rows.

#include "framework/graphics/CpuDispatch.h"

#if VEXA_AVX2_DISPATCH
#include <immintrin.h>

namespace Vexa {

// Byte `byte` (0..3) of each 32-bit pixel moved into the high byte of both of the pixel's 16-bit
// words, the low bytes cleared: a factor of at most 255, shifted left by 8, for _mm256_mulhi_epu16.
template <int byte>
VEXA_TARGET_AVX2 inline __m256i ByteToWordsHigh(__m256i v) {
    constexpr char b0 = char(byte), b1 = char(byte + 4), b2 = char(byte + 8), b3 = char(byte + 12), z = -1;
    const __m256i pick = _mm256_setr_epi8(z, b0, z, b0, z, b1, z, b1, z, b2, z, b2, z, b3, z, b3, z, b0, z, b0, z, b1, z,
                                          b1, z, b2, z, b2, z, b3, z, b3);
    return _mm256_shuffle_epi8(v, pick);
}

} // namespace Vexa

#endif
