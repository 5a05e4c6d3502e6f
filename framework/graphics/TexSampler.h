#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/graphics/CpuDispatch.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/graphics/TexelFetch.h"

namespace Vexa {

// std::floor for |x| up to a few million, without a library call on processors lacking a rounding
// instruction.
inline int FloorToInt(double x) {
    int t = int(x);
    return t - (double(t) > x);
}

// Reads the texel (nearest) or the weighted 2x2 neighbourhood (bilinear) of the textured-triangle
// rasteriser, never outside the limit rectangle. A sample is addressed by its texel place: for
// nearest sampling the texel itself, floor(u * width); for bilinear sampling q = floor(256 * (u *
// width - 0.5)), whose upper bits are the left or top texel and whose low 8 bits the weight of the
// right or bottom one. Places come from texture coordinates (`Place`) or are stepped by the caller.
class TexSampler {
public:
    TexSampler(SourcePixels& pixels, int width, int height, const Rect& limit, bool bilinear)
        : mPixels(pixels), mWidth(width), mHeight(height), mLx(limit.mX), mHx(limit.mX + limit.mWidth - 1),
          mLy(limit.mY), mHy(limit.mY + limit.mHeight - 1), mBilinear(bilinear),
          mVector(pixels.Bits() && CpuHasAvx2() && TexelFetchFits(size_t(width), height)) {}

    bool Bilinear() const { return mBilinear; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // The place of texture coordinate s (a fraction of `size`), the per-pixel rule in doubles.
    int Place(double s, int size) const {
        const double at = s * size;
        if (!mBilinear) return FloorToInt(std::clamp(at, -1e6, 1e6));
        const double b = std::clamp(at - 0.5, -1e6, 1e6);
        const int i = FloorToInt(b);
        return i * 256 + int((b - i) * 256);
    }

    // n samples at places (qx[i], qy[i]).
    VEXA_ALWAYS_INLINE void Fetch(const int32_t* qx, const int32_t* qy, int n, uint32_t* out) const {
        if (const uint32_t* bits = mPixels.Bits()) {
            const size_t pitch = size_t(mWidth);
            int done = 0;
            if (mVector) {
                const TexelLimit limit{mLx, mHx, mLy, mHy};
                done = mBilinear ? FetchBilinearAvx2(bits, pitch, limit, qx, qy, n, out)
                                 : FetchNearestAvx2(bits, pitch, limit, qx, qy, n, out);
            }
            FetchWith(qx + done, qy + done, n - done, out + done,
                      [bits, pitch](int x, int y) { return bits[size_t(y) * pitch + x]; });
        } else {
            const uint32_t* table = mPixels.Table();
            const uint8_t* indices = mPixels.Indices();
            const size_t pitch = size_t(mWidth);
            FetchWith(qx, qy, n, out,
                      [table, indices, pitch](int x, int y) { return table[indices[size_t(y) * pitch + x]]; });
        }
    }

    // Fetch in whole groups of eight where the vector code runs: the places up to n rounded up to a
    // multiple of 8 must be set (any value: each is clamped into the limit before it is read) and
    // `out` must have room for them.
    VEXA_ALWAYS_INLINE void FetchPadded(const int32_t* qx, const int32_t* qy, int n, uint32_t* out) const {
        if (!mVector) {
            Fetch(qx, qy, n, out);
            return;
        }
        const TexelLimit limit{mLx, mHx, mLy, mHy};
        const int padded = (n + 7) & ~7;
        if (mBilinear) FetchBilinearAvx2(mPixels.Bits(), size_t(mWidth), limit, qx, qy, padded, out);
        else FetchNearestAvx2(mPixels.Bits(), size_t(mWidth), limit, qx, qy, padded, out);
    }

    // Nearest samples along texel row qy at texel columns qx[0..n-1].
    VEXA_ALWAYS_INLINE void FetchRow(int32_t qy, const int32_t* qx, int n, uint32_t* out) const {
        const int lx = mLx, hx = mHx;
        FetchRowAt(qy, n, out, [qx, lx, hx](int i) { return std::clamp(qx[i], lx, hx); });
    }

    // A texel column moved into the columns that may be read, as every nearest fetch moves it.
    int ClampColumn(int32_t qx) const { return std::clamp(qx, mLx, mHx); }

    // Nearest samples along texel row qy at texel columns qx[0..n-1] already within the readable
    // columns (ClampColumn).
    VEXA_ALWAYS_INLINE void FetchRowWithin(int32_t qy, const int32_t* qx, int n, uint32_t* out) const {
        FetchRowAt(qy, n, out, [qx](int i) { return qx[i]; });
    }

private:
    // Nearest samples along texel row qy at the columns column(0..n-1) gives.
    template <class Column>
    VEXA_ALWAYS_INLINE void FetchRowAt(int32_t qy, int n, uint32_t* out, const Column& column) const {
        const size_t at = size_t(std::clamp(qy, mLy, mHy)) * size_t(mWidth);
        if (const uint32_t* bits = mPixels.Bits()) {
            const uint32_t* row = bits + at;
            for (int i = 0; i < n; ++i) out[i] = row[column(i)];
        } else {
            const uint32_t* table = mPixels.Table();
            const uint8_t* row = mPixels.Indices() + at;
            for (int i = 0; i < n; ++i) out[i] = table[row[column(i)]];
        }
    }

    // Everything the loop reads is copied to locals first: the texel stores could otherwise alias the
    // integer members and force them to be reloaded for every pixel.
    template <class Get>
    VEXA_ALWAYS_INLINE void FetchWith(const int32_t* qx, const int32_t* qy, int n, uint32_t* out, Get get) const {
        const int lx = mLx, hx = mHx, ly = mLy, hy = mHy;
        if (!mBilinear) {
            for (int i = 0; i < n; ++i) out[i] = get(std::clamp(qx[i], lx, hx), std::clamp(qy[i], ly, hy));
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int ix = qx[i] >> 8, iy = qy[i] >> 8;
            const uint32_t fx = uint32_t(qx[i]) & 255, fy = uint32_t(qy[i]) & 255;
            const int x0 = std::clamp(ix, lx, hx), x1 = std::clamp(ix + 1, lx, hx);
            const int y0 = std::clamp(iy, ly, hy), y1 = std::clamp(iy + 1, ly, hy);
            out[i] = Mix(get(x0, y0), get(x1, y0), get(x0, y1), get(x1, y1), fx, fy);
        }
    }

    // The four channels of a pixel in 16-bit lanes.
    static uint64_t Spread(uint32_t p) {
        uint64_t x = p;
        x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
        return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    }

    // Each channel (sum of weight * channel + 32768) >> 16 with weights (256 - fx or fx) * (256 - fy or
    // fy), summed across first (at most 65280, so 16-bit lanes hold it) and then down in 32-bit lanes.
    // The weights add up to 65536, so no channel exceeds 255.
    static uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
        constexpr uint64_t kLanes = 0x0000FFFF0000FFFFull, kHalf = (uint64_t(32768) << 32) | 32768;
        const uint64_t gx = 256 - fx, gy = 256 - fy;
        uint64_t top = gx * Spread(p00) + fx * Spread(p10), bottom = gx * Spread(p01) + fx * Spread(p11);
        uint64_t even = gy * (top & kLanes) + fy * (bottom & kLanes) + kHalf;                // blue, red
        uint64_t odd = gy * ((top >> 16) & kLanes) + fy * ((bottom >> 16) & kLanes) + kHalf;  // green, alpha
        return uint32_t(((even >> 16) & 0xFF) | ((even >> 32) & 0xFF0000) | ((odd >> 8) & 0xFF00) |
                        ((odd >> 24) & 0xFF000000));
    }

    SourcePixels& mPixels;
    int mWidth, mHeight;     // texture size the coordinates are fractions of
    int mLx, mHx, mLy, mHy;  // texels that may be read
    bool mBilinear;
    bool mVector;  // 32-bit texels read eight at a time with AVX2
};

} // namespace Vexa
