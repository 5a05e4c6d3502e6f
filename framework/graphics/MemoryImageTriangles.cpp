#include <algorithm>
#include <cmath>

#include "framework/graphics/CpuDispatch.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/QuadCover.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

namespace {

// std::floor for |x| up to a few million, without a library call on processors lacking a rounding
// instruction.
inline int FloorToInt(double x) {
    int t = int(x);
    return t - (double(t) > x);
}

// Reads the texel (nearest) or the weighted 2x2 neighbourhood (bilinear) under texture coordinates
// given as fractions of the texture size, never outside the limit rectangle.
class TexSampler {
public:
    TexSampler(SourcePixels& pixels, int width, int height, const Rect& limit, bool bilinear)
        : mPixels(pixels), mWidth(width), mHeight(height), mLx(limit.mX), mHx(limit.mX + limit.mWidth - 1),
          mLy(limit.mY), mHy(limit.mY + limit.mHeight - 1), mBilinear(bilinear) {}

    // n texels for the coordinate pairs (u[i], v[i]).
    void SampleRow(const double* u, const double* v, int n, uint32_t* out) const {
        if (const uint32_t* bits = mPixels.Bits()) {
            const size_t pitch = size_t(mWidth);
            SampleWith(u, v, n, out, [bits, pitch](int x, int y) { return bits[size_t(y) * pitch + x]; });
        } else {
            const uint32_t* table = mPixels.Table();
            const uint8_t* indices = mPixels.Indices();
            const size_t pitch = size_t(mWidth);
            SampleWith(u, v, n, out,
                       [table, indices, pitch](int x, int y) { return table[indices[size_t(y) * pitch + x]]; });
        }
    }

private:
    // Everything the loop reads is copied to locals first: the texel stores could otherwise alias the
    // integer members and force them to be reloaded for every pixel.
    template <class Fetch>
    void SampleWith(const double* u, const double* v, int n, uint32_t* out, Fetch fetch) const {
        const double width = mWidth, height = mHeight;
        const int lx = mLx, hx = mHx, ly = mLy, hy = mHy;
        if (!mBilinear) {
            for (int i = 0; i < n; ++i) {
                double su = u[i] * width, sv = v[i] * height;
                int ix = std::clamp(FloorToInt(std::clamp(su, -1e6, 1e6)), lx, hx);
                int iy = std::clamp(FloorToInt(std::clamp(sv, -1e6, 1e6)), ly, hy);
                out[i] = fetch(ix, iy);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            double su = u[i] * width, sv = v[i] * height;
            double bu = std::clamp(su - 0.5, -1e6, 1e6), bv = std::clamp(sv - 0.5, -1e6, 1e6);
            int ix = FloorToInt(bu), iy = FloorToInt(bv);
            uint32_t fx = uint32_t((bu - ix) * 256), fy = uint32_t((bv - iy) * 256);
            int x0 = std::clamp(ix, lx, hx), x1 = std::clamp(ix + 1, lx, hx);
            int y0 = std::clamp(iy, ly, hy), y1 = std::clamp(iy + 1, ly, hy);
            out[i] = Mix(fetch(x0, y0), fetch(x1, y0), fetch(x0, y1), fetch(x1, y1), fx, fy);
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
    int mWidth, mHeight;  // texture size the coordinates are fractions of
    int mLx, mHx, mLy, mHy;  // texels that may be read
    bool mBilinear;
};

// One edge of a triangle, from vertex (mX, mY) with direction (mDx, mDy). A pixel centre is inside
// when the edge value is positive, or zero on a top or left edge. The value is computed the same way
// for finding spans and for weighting vertices, so both agree on every pixel.
struct Edge {
    double mX, mY, mDx, mDy;
    bool mTopLeft;
    double mRow = 0;  // mDx * (py - mY) for the current row

    void SetRow(int py) { mRow = mDx * (py - mY); }
    double At(int px) const { return mRow - mDy * (px - mX); }
    bool Inside(int px) const {
        double e = At(px);
        return e > 0 || (e == 0 && mTopLeft);
    }

    // Narrows [lo, hi] to the pixels of the current row inside this edge. Rounding is monotonic, so the
    // computed value never rises (mDy > 0) or never falls (mDy < 0) along the row: the inside pixels
    // form one run. The crossing point gives a first guess; the exact test then settles the end pixel.
    void Clip(int& lo, int& hi) const {
        if (mDy == 0) {
            if (!Inside(lo)) hi = lo - 1;
            return;
        }
        double cross = mX + mRow / mDy;
        if (mDy > 0) {
            int end = Guess(cross, lo - 1, hi);
            while (end >= lo && !Inside(end)) --end;
            while (end < hi && Inside(end + 1)) ++end;
            hi = end;
        } else {
            int start = Guess(std::ceil(cross), lo, hi + 1);
            while (start <= hi && !Inside(start)) ++start;
            while (start > lo && Inside(start - 1)) --start;
            lo = start;
        }
    }

    static int Guess(double at, int low, int high) {
        if (!(at > low)) return low;  // also for NaN
        if (at >= high) return high;
        return int(std::floor(at));
    }
};

constexpr int kChunk = 256;  // pixels of a span handled per pass
constexpr double kFarthestVertex = double(1 << 30);

// The texels of pixels start..start+n-1 (at most kChunk) of the current row: texture coordinates from
// the vertices weighted by edge value / twice the area, then the samples. Built for AVX2 as well where
// the processor has it: the build is ISO C++, which keeps multiplies and adds apart (no fused
// multiply-add), so the values are the same either way.
VEXA_ALWAYS_INLINE void SampleRunBody(const Edge (&edges)[3], const double (&U)[3], const double (&V)[3], double a2,
                                      int start, int n, const TexSampler& sampler, uint32_t* texels) {
    alignas(32) double u[kChunk], v[kChunk];
    const Edge &e0 = edges[0], &e1 = edges[1], &e2 = edges[2];
    // e1 weighs vertex 0 (opposite edge 1..2), e2 vertex 1, e0 vertex 2.
    for (int k = 0; k < n; ++k) {
        int px = start + k;
        double w0 = e1.At(px) / a2, w1 = e2.At(px) / a2, w2 = e0.At(px) / a2;
        u[k] = w0 * U[0] + w1 * U[1] + w2 * U[2];
        v[k] = w0 * V[0] + w1 * V[1] + w2 * V[2];
    }
    sampler.SampleRow(u, v, n, texels);
}

VEXA_TARGET_AVX2 void SampleRunAvx2(const Edge (&edges)[3], const double (&U)[3], const double (&V)[3], double a2,
                                    int start, int n, const TexSampler& sampler, uint32_t* texels) {
    SampleRunBody(edges, U, V, a2, start, n, sampler, texels);
}
void SampleRunPlain(const Edge (&edges)[3], const double (&U)[3], const double (&V)[3], double a2, int start,
                    int n, const TexSampler& sampler, uint32_t* texels) {
    SampleRunBody(edges, U, V, a2, start, n, sampler, texels);
}
void SampleRun(const Edge (&edges)[3], const double (&U)[3], const double (&V)[3], double a2, int start, int n,
               const TexSampler& sampler, uint32_t* texels) {
    if (CpuHasAvx2()) SampleRunAvx2(edges, U, V, a2, start, n, sampler, texels);
    else SampleRunPlain(edges, U, V, a2, start, n, sampler, texels);
}

// Fills one triangle: pixel centres on whole coordinates, top-left fill rule, affine texture mapping.
// Each row is drawn as the run of pixels inside all three edges, in chunks: texture coordinates for the
// chunk, then its texels, then one painter call for the run.
void RasterTriangle(uint32_t* bits, int pitch, const Rect& area, const TriVertex (&vin)[3], float tx, float ty,
                    const TexSampler& sampler, const PixelPainter& painter) {
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = double(vin[i].x) + tx;
        y[i] = double(vin[i].y) + ty;
        // Pixel positions are ints: a triangle reaching beyond this is not drawn (NaN too).
        if (!(std::fabs(x[i]) <= kFarthestVertex && std::fabs(y[i]) <= kFarthestVertex)) return;
    }
    double area2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area2 == 0) return;
    int order[3] = {0, 1, 2};
    if (area2 < 0) std::swap(order[1], order[2]);  // make the winding consistent
    double X[3], Y[3], U[3], V[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = x[order[i]];
        Y[i] = y[order[i]];
        U[i] = vin[order[i]].u;
        V[i] = vin[order[i]].v;
    }
    const double a2 = std::fabs(area2);
    int minX = std::max(area.mX, int(std::ceil(std::min({X[0], X[1], X[2]}))));
    int maxX = std::min(area.mX + area.mWidth - 1, int(std::floor(std::max({X[0], X[1], X[2]}))));
    int minY = std::max(area.mY, int(std::ceil(std::min({Y[0], Y[1], Y[2]}))));
    int maxY = std::min(area.mY + area.mHeight - 1, int(std::floor(std::max({Y[0], Y[1], Y[2]}))));
    if (minX > maxX || minY > maxY) return;
    // Edge i runs from vertex i to i+1; a pixel exactly on an edge belongs to it only for top or left edges.
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        double ex = X[j] - X[i], ey = Y[j] - Y[i];
        edges[i] = Edge{X[i], Y[i], ex, ey, (ey == 0 && ex > 0) || ey < 0};
    }
    alignas(32) uint32_t texels[kChunk];
    for (int py = minY; py <= maxY; ++py) {
        int lo = minX, hi = maxX;
        for (auto& e : edges) {
            e.SetRow(py);
            if (lo <= hi) e.Clip(lo, hi);
        }
        if (lo > hi) continue;
        uint32_t* row = bits + size_t(py) * pitch;
        for (int start = lo; start <= hi; start += kChunk) {
            int n = std::min(kChunk, hi - start + 1);
            SampleRun(edges, U, V, a2, start, n, sampler, texels);
            painter.PutRow(row + start, texels, n);
        }
    }
}

} // namespace

void MemoryImage::BltTriangles(Image* image, const TexturedTriangle* tris, int count, const Rect& clip,
                               const Color& color, int drawMode, float tx, float ty, bool blend) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this || !tris || count <= 0 || src->mWidth <= 0 || src->mHeight <= 0) return;
    Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    if (area.IsEmpty()) return;
    uint32_t* bits = GetBits();
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans, true);
    SourcePixels pixels(src);
    TexSampler sampler(pixels, src->mWidth, src->mHeight, Rect(0, 0, src->mWidth, src->mHeight), blend);
    for (int i = 0; i < count; ++i) RasterTriangle(bits, mWidth, area, tris[i].mVertex, tx, ty, sampler, painter);
    BitsChanged();
}

void MemoryImage::BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clip,
                            const Color& color, int drawMode, const Rect& srcRect, bool blend) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this || src->mWidth <= 0 || src->mHeight <= 0) return;
    Rect limit = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (limit.IsEmpty()) return;
    Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    if (area.IsEmpty()) return;
    // A picture of one colour stretched over the whole area (a veil over the screen): every pixel
    // gets that texel, so the rows are painted without sampling.
    uint32_t texel;
    if (MatrixQuadCovers(matrix, x, y, srcRect, area) && UniformPixels(src, limit, texel)) {
        uint32_t* bits = GetBits();
        src->CommitBits();
        PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans, true);
        alignas(32) uint32_t row[kChunk];
        std::fill(row, row + kChunk, texel);
        for (int py = area.mY; py < area.mY + area.mHeight; ++py)
            for (int px = area.mX; px < area.mX + area.mWidth; px += kChunk)
                painter.PutRow(bits + size_t(py) * mWidth + px, row, std::min(kChunk, area.mX + area.mWidth - px));
        BitsChanged();
        return;
    }
    float w = float(srcRect.mWidth), h = float(srcRect.mHeight);
    const float cx[4] = {-w / 2, w / 2, -w / 2, w / 2};
    const float cy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    float u0 = float(srcRect.mX) / src->mWidth, u1 = float(srcRect.mX + srcRect.mWidth) / src->mWidth;
    float v0 = float(srcRect.mY) / src->mHeight, v1 = float(srcRect.mY + srcRect.mHeight) / src->mHeight;
    TriVertex corner[4];
    for (int i = 0; i < 4; ++i) {
        float tx, ty;
        matrix.Apply(cx[i], cy[i], tx, ty);
        corner[i] = TriVertex{tx + x - 0.5f, ty + y - 0.5f, (i & 1) ? u1 : u0, (i & 2) ? v1 : v0};
    }
    TexturedTriangle quad[2] = {{{corner[0], corner[1], corner[2]}}, {{corner[1], corner[3], corner[2]}}};
    uint32_t* bits = GetBits();
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans, true);
    SourcePixels pixels(src);
    TexSampler sampler(pixels, src->mWidth, src->mHeight, limit, blend);
    for (auto& t : quad) RasterTriangle(bits, mWidth, area, t.mVertex, 0, 0, sampler, painter);
    BitsChanged();
}

} // namespace Vexa
