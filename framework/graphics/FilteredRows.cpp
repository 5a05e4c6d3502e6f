#include "framework/graphics/FilteredRows.h"

#include <algorithm>

#include "framework/graphics/CpuDispatch.h"

#if VEXA_AVX2_DISPATCH
#include <immintrin.h>
#endif

namespace Vexa {

namespace {

// One source row through the horizontal filter into four planes. Weights sum to 65536, so every
// sum fits 32 bits.
void HorizontalPlain(const uint32_t* row, const int* column, const uint32_t* weight, int taps, int pad,
                     uint32_t* out) {
    for (int j = 0; j < pad; ++j) {
        uint32_t acc[4] = {0, 0, 0, 0};
        for (int t = 0; t < taps; ++t) {
            uint32_t p = row[column[t * pad + j]], k = weight[t * pad + j];
            for (int c = 0; c < 4; ++c) acc[c] += k * ((p >> (8 * c)) & 0xFF);
        }
        for (int c = 0; c < 4; ++c) out[c * pad + j] = acc[c] >> 8;
    }
}

// Filtered rows mixed down the column into pixels. The horizontal values are at most 65280, so the
// weighted sum (weights summing to 65536) stays under 2^32.
void VerticalPlain(const uint32_t* const* rows, const uint32_t* k, int count, int pad, uint32_t* out) {
    for (int j = 0; j < pad; ++j) {
        uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c) {
            uint32_t acc = 0;
            for (int t = 0; t < count; ++t) acc += k[t] * rows[t][c * pad + j];
            pixel |= std::min<uint32_t>(((acc >> 16) + 128) >> 8, 255) << (8 * c);
        }
        out[j] = pixel;
    }
}

#if VEXA_AVX2_DISPATCH

// The same sums in 32-bit lanes, eight columns at a time (pad is a multiple of eight).
VEXA_TARGET_AVX2 void HorizontalAvx2(const uint32_t* row, const int* column, const uint32_t* weight, int taps,
                                     int pad, uint32_t* out) {
    const __m256i byte = _mm256_set1_epi32(0xFF);
    for (int j = 0; j < pad; j += 8) {
        __m256i b = _mm256_setzero_si256(), g = b, r = b, a = b;
        for (int t = 0; t < taps; ++t) {
            __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + t * pad + j));
            __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + t * pad + j));
            __m256i p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), at, 4);
            b = _mm256_add_epi32(b, _mm256_mullo_epi32(_mm256_and_si256(p, byte), k));
            g = _mm256_add_epi32(g, _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte), k));
            r = _mm256_add_epi32(r, _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte), k));
            a = _mm256_add_epi32(a, _mm256_mullo_epi32(_mm256_srli_epi32(p, 24), k));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), _mm256_srli_epi32(b, 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + pad + j), _mm256_srli_epi32(g, 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * pad + j), _mm256_srli_epi32(r, 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 3 * pad + j), _mm256_srli_epi32(a, 8));
    }
}

// Two taps whose weights sum to 65536: k0 * c0 + k1 * c1 = (c0 << 16) + k1 * (c1 - c0), the same
// number in 32-bit wrapping arithmetic with one multiply instead of two. Where the eight columns of a
// tap read within eight neighbouring source pixels (enlarging), those are loaded at once and put in
// place by a permutation (near[] gives the first of them, -1 where they spread wider) instead of
// being gathered one by one.
VEXA_TARGET_AVX2 inline __m256i TapPixels(const uint32_t* row, const int* column, int near) {
    __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column));
    if (near < 0) return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), at, 4);
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + near)),
                                       _mm256_sub_epi32(at, _mm256_set1_epi32(near)));
}

VEXA_TARGET_AVX2 void HorizontalTwoTapsAvx2(const uint32_t* row, const int* column, const uint32_t* weight,
                                            const int* near, int pad, uint32_t* out) {
    const __m256i byte = _mm256_set1_epi32(0xFF);
    for (int j = 0; j < pad; j += 8) {
        __m256i p0 = TapPixels(row, column + j, near[j / 4]);
        __m256i p1 = TapPixels(row, column + pad + j, near[j / 4 + 1]);
        __m256i k1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + pad + j));
        for (int c = 0; c < 4; ++c) {
            __m256i c0 = _mm256_and_si256(p0, byte), c1 = _mm256_and_si256(p1, byte);
            __m256i acc = _mm256_add_epi32(_mm256_slli_epi32(c0, 16), _mm256_mullo_epi32(_mm256_sub_epi32(c1, c0), k1));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c * pad + j), _mm256_srli_epi32(acc, 8));
            p0 = _mm256_srli_epi32(p0, 8);
            p1 = _mm256_srli_epi32(p1, 8);
        }
    }
}

// ((acc >> 16) + 128) >> 8 is (acc + 2^23) >> 24: the sum stays under 65536 * 65280 + 2^23 < 2^32.
VEXA_TARGET_AVX2 inline __m256i Rounded(__m256i acc) {
    return _mm256_srli_epi32(_mm256_add_epi32(acc, _mm256_set1_epi32(1 << 23)), 24);
}

VEXA_TARGET_AVX2 inline void StorePixels(uint32_t* out, __m256i b, __m256i g, __m256i r, __m256i a) {
    const __m256i interleave = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1,
                                                5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(Rounded(b), Rounded(g)),
                                        _mm256_packus_epi32(Rounded(r), Rounded(a)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_shuffle_epi8(bytes, interleave));
}

VEXA_TARGET_AVX2 inline __m256i Plane(const uint32_t* row, int c, int pad, int j) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + c * pad + j));
}

// As in the horizontal pass: k0 * v0 + k1 * v1 = (v0 << 16) + k1 * (v1 - v0) where k0 + k1 = 65536.
VEXA_TARGET_AVX2 inline __m256i MixTwo(const uint32_t* const* rows, __m256i k1, int c, int pad, int j) {
    __m256i v0 = Plane(rows[0], c, pad, j);
    return _mm256_add_epi32(_mm256_slli_epi32(v0, 16),
                            _mm256_mullo_epi32(_mm256_sub_epi32(Plane(rows[1], c, pad, j), v0), k1));
}

VEXA_TARGET_AVX2 void VerticalAvx2(const uint32_t* const* rows, const uint32_t* k, int count, int pad,
                                   uint32_t* out) {
    if (count == 2 && k[0] + k[1] == 65536) {
        const __m256i k1 = _mm256_set1_epi32(int(k[1]));
        for (int j = 0; j < pad; j += 8)
            StorePixels(out + j, MixTwo(rows, k1, 0, pad, j), MixTwo(rows, k1, 1, pad, j), MixTwo(rows, k1, 2, pad, j),
                        MixTwo(rows, k1, 3, pad, j));
        return;
    }
    if (count == 1 && k[0] == 65536) {
        for (int j = 0; j < pad; j += 8)
            StorePixels(out + j, _mm256_slli_epi32(Plane(rows[0], 0, pad, j), 16),
                        _mm256_slli_epi32(Plane(rows[0], 1, pad, j), 16), _mm256_slli_epi32(Plane(rows[0], 2, pad, j), 16),
                        _mm256_slli_epi32(Plane(rows[0], 3, pad, j), 16));
        return;
    }
    for (int j = 0; j < pad; j += 8) {
        __m256i ch[4];
        for (int c = 0; c < 4; ++c) {
            __m256i acc = _mm256_setzero_si256();
            for (int t = 0; t < count; ++t)
                acc = _mm256_add_epi32(acc, _mm256_mullo_epi32(Plane(rows[t], c, pad, j), _mm256_set1_epi32(int(k[t]))));
            ch[c] = acc;
        }
        StorePixels(out + j, ch[0], ch[1], ch[2], ch[3]);
    }
}

#else

void HorizontalAvx2(const uint32_t* row, const int* column, const uint32_t* weight, int taps, int pad, uint32_t* out) {
    HorizontalPlain(row, column, weight, taps, pad, out);
}
void VerticalAvx2(const uint32_t* const* rows, const uint32_t* k, int count, int pad, uint32_t* out) {
    VerticalPlain(rows, k, count, pad, out);
}

#endif

} // namespace

FilteredRows::FilteredRows(SourcePixels& pixels, int srcX, int srcW, const AxisFilter& fx, const AxisFilter& fy,
                           bool avx2)
    : mPixels(pixels), mSrcX(srcX), mSrcW(srcW), mFy(fy), mAvx2(avx2), mTaps(fx.mTaps), mPad((fx.mCount + 7) & ~7) {
    // The padding columns read the first source column, all of its weight on the first tap.
    mColumn.assign(size_t(mTaps) * mPad, 0);
    mWeight.assign(size_t(mTaps) * mPad, 0);
    for (int j = fx.mCount; j < mPad && mTaps > 0; ++j) mWeight[j] = 65536;
    for (int t = 0; t < mTaps; ++t)
        for (int j = 0; j < fx.mCount; ++j) {
            mColumn[size_t(t) * mPad + j] = fx.Index(j, t) - srcX;
            mWeight[size_t(t) * mPad + j] = fx.Weight(j, t);
        }
    mTwoTaps = mTaps == 2;
    for (int j = 0; j < mPad && mTwoTaps; ++j) mTwoTaps = mWeight[j] + mWeight[size_t(mPad) + j] == 65536;
    // For each eight columns and tap: the first of eight source pixels holding all they read, kept
    // inside the row, or -1.
    mNear.assign(size_t(mPad / 8) * 2, -1);
    for (int j = 0; mTwoTaps && j < mPad; j += 8)
        for (int t = 0; t < 2; ++t) {
            const int* at = mColumn.data() + size_t(t) * mPad + j;
            int lo = *std::min_element(at, at + 8), hi = *std::max_element(at, at + 8);
            int first = std::min(lo, srcW - 8);
            if (first >= 0 && hi - first < 8) mNear[size_t(j / 8) * 2 + t] = first;
        }
    // A destination row reads source rows within a span of this many; kept in slots by row modulo
    // this, they never evict each other.
    mSlots = 1;
    for (int i = 0; i < fy.mCount; ++i) {
        int lo = fy.Index(i, 0), hi = lo;
        for (int t = 1; t < fy.mTaps; ++t) {
            lo = std::min(lo, fy.Index(i, t));
            hi = std::max(hi, fy.Index(i, t));
        }
        mSlots = std::max(mSlots, hi - lo + 1);
    }
    mSlotRow.assign(size_t(mSlots), -1);
    mFiltered.resize(size_t(mSlots) * 4 * mPad);
    mOut.resize(size_t(mPad));
    mRows.resize(size_t(fy.mTaps));
    mRowWeight.resize(size_t(fy.mTaps));
}

const uint32_t* FilteredRows::Filtered(int sourceRow) {
    int slot = sourceRow % mSlots;
    uint32_t* out = mFiltered.data() + size_t(slot) * 4 * mPad;
    if (mSlotRow[slot] != sourceRow) {
        const uint32_t* row = mPixels.Row(mSrcX, sourceRow, mSrcW);
        if (mAvx2 && mTwoTaps) HorizontalTwoTapsAvx2(row, mColumn.data(), mWeight.data(), mNear.data(), mPad, out);
        else if (mAvx2) HorizontalAvx2(row, mColumn.data(), mWeight.data(), mTaps, mPad, out);
        else HorizontalPlain(row, mColumn.data(), mWeight.data(), mTaps, mPad, out);
        mSlotRow[slot] = sourceRow;
    }
    return out;
}

const uint32_t* FilteredRows::Row(int i) {
    int count = 0;
    for (int t = 0; t < mFy.mTaps; ++t) {
        uint32_t w = mFy.Weight(i, t);
        if (w == 0) continue;  // adds nothing
        mRows[count] = Filtered(mFy.Index(i, t));
        mRowWeight[count++] = w;
    }
    if (mAvx2) VerticalAvx2(mRows.data(), mRowWeight.data(), count, mPad, mOut.data());
    else VerticalPlain(mRows.data(), mRowWeight.data(), count, mPad, mOut.data());
    return mOut.data();
}

} // namespace Vexa
