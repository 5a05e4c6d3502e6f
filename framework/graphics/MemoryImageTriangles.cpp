#include <algorithm>
#include <cmath>

#include "framework/graphics/CpuDispatch.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/QuadCover.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/graphics/TexSampler.h"

namespace Vexa {

namespace {

// One edge of a triangle, from vertex (mX, mY) with direction (mDx, mDy). A pixel centre is inside
// when the edge value is positive, or zero on a top or left edge. The value is computed the same way
// for finding spans and for weighting vertices, so both agree on every pixel.
struct Edge {
    double mX, mY, mDx, mDy;
    bool mTopLeft;
    double mInvDy = mDy != 0 ? 1 / mDy : 0;  // for guessing where a row crosses the edge
    double mRow = 0;                          // mDx * (py - mY) for the current row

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
        double cross = mX + mRow * mInvDy;
        if (mDy > 0) {
            int end = Guess(cross, lo - 1, hi);
            while (end >= lo && !Inside(end)) --end;
            while (end < hi && Inside(end + 1)) ++end;
            hi = end;
        } else {
            int start = Guess(cross, lo - 1, hi) + 1;
            while (start <= hi && !Inside(start)) ++start;
            while (start > lo && Inside(start - 1)) --start;
            lo = start;
        }
    }

    static int Guess(double at, int low, int high) {
        if (!(at > low)) return low;  // also for NaN
        if (at >= high) return high;
        return FloorToInt(at);
    }
};

constexpr int kChunk = 256;  // pixels of a span handled per pass
constexpr double kFarthestVertex = double(1 << 30);
constexpr double kFixedOne = 4294967296.0;  // fixed-point places carry 32 fractional bits

// The texture coordinates of the three vertices and the edges that weigh them (edge 1 weighs vertex 0,
// edge 2 vertex 1, edge 0 vertex 2), with twice the triangle's area.
struct Mapping {
    const Edge& e0;
    const Edge& e1;
    const Edge& e2;
    const double (&U)[3];
    const double (&V)[3];
    double a2;

    // Texture coordinates of pixel px on the current row: vertices weighted by edge value / twice the area.
    void At(int px, double& u, double& v) const {
        const double w0 = e1.At(px) / a2, w1 = e2.At(px) / a2, w2 = e0.At(px) / a2;
        u = w0 * U[0] + w1 * U[1] + w2 * U[2];
        v = w0 * V[0] + w1 * V[1] + w2 * V[2];
    }
    // The same at any pixel (px, py), computed as the rows compute it.
    void AtPoint(int px, int py, double& u, double& v) const {
        Edge f0 = e0, f1 = e1, f2 = e2;
        f0.SetRow(py);
        f1.SetRow(py);
        f2.SetRow(py);
        Mapping{f0, f1, f2, U, V, a2}.At(px, u, v);
    }
};

// A texel place is an affine function of the pixel, so it is found from the function's value at one
// corner of the triangle's box and its change per column and per row, and stepped along a run in fixed
// point, instead of divided out per pixel. The stepped place and the per-pixel double computation each
// stay within a bound, worked out per triangle, of the exact affine value; where the stepped place
// lies closer than both bounds together to a boundary between places, the pixel takes the per-pixel
// computation. Everywhere else both round down to the same integer, so every pixel gets exactly the
// texel and weights the per-pixel rule gives.
struct AxisSteps {
    double mCorner = 0, mPerColumn = 0, mPerRow = 0;  // the place at (minX, minY) and its changes
    int64_t mStep = 0;                                // change per column, fixed point
    uint32_t mMargin = 0;                             // fixed-point distance from a boundary that is certain
};

struct PlaceSteps {
    bool mUsable = false;
    int mMinX = 0, mMinY = 0;
    AxisSteps mX, mY;
};

// The place of texture coordinate s as a double: the texel coordinate, or for bilinear sampling 256
// times the coordinate of the left or top texel centre.
double PlaceValue(double s, int size, bool bilinear) {
    const double at = s * size;
    return bilinear ? (at - 0.5) * 256 : at;
}

// One axis: `coords` the vertex coordinates, `size` the texture size, `reach` the bound of |edge value|
// over the box visited, per weighted vertex. False when the bounds are too loose to be of use.
bool StepAxis(const Mapping& m, const double (&coords)[3], int size, const double (&reach)[3], double corner,
              int boxWidth, int boxHeight, bool bilinear, AxisSteps& out) {
    constexpr double kUnit = 1.0 / 9007199254740992.0;  // 2^-53, the relative rounding of one operation
    const Edge* weighs[3] = {&m.e1, &m.e2, &m.e0};
    double bound = 0, perColumn = 0, perRow = 0, columnSize = 0, rowSize = 0;
    for (int i = 0; i < 3; ++i) {
        bound += std::fabs(coords[i]) * reach[i];
        perColumn -= weighs[i]->mDy * coords[i];
        perRow += weighs[i]->mDx * coords[i];
        columnSize += std::fabs(weighs[i]->mDy * coords[i]);
        rowSize += std::fabs(weighs[i]->mDx * coords[i]);
    }
    const double scale = bilinear ? 256 : 1, toPlace = size / m.a2 * scale;
    bound *= size / m.a2;  // bound of |coordinate * size| over the box
    if (!(bound <= double(1 << 19))) return false;  // also NaN; keeps clear of the per-pixel clamps
    // The per-pixel computation: edge values, weights, their sum and the product by the size round
    // eight times at most, each within the bound; 32 units leave a factor of four spare.
    const double refError = scale * (32 * kUnit * bound + kUnit * (bound + 1));
    out.mCorner = corner;
    out.mPerColumn = perColumn * toPlace;
    out.mPerRow = perRow * toPlace;
    if (!(std::fabs(out.mPerColumn) < double(1 << 30) && std::fabs(out.mPerRow) < double(1 << 30))) return false;
    const double columnError = 8 * kUnit * columnSize * std::fabs(toPlace);
    const double rowError = 8 * kUnit * rowSize * std::fabs(toPlace);
    // A run's first place: the corner, plus whole columns and rows of change, rounded four times and
    // truncated to fixed point (less than one unit); each further pixel adds the truncated step.
    const double startError = refError + boxWidth * columnError + boxHeight * rowError +
                              4 * kUnit * (std::fabs(corner) + boxWidth * std::fabs(out.mPerColumn) +
                                           boxHeight * std::fabs(out.mPerRow)) +
                              1 / kFixedOne;
    const double ownError = startError + (kChunk - 1) * (columnError + 1 / kFixedOne);
    const double sure = refError + ownError + 1 / kFixedOne;
    if (!(sure < 1.0 / 256)) return false;
    out.mStep = int64_t(out.mPerColumn * kFixedOne);
    out.mMargin = uint32_t(std::ceil(sure * kFixedOne)) + 1;
    return true;
}

PlaceSteps MakePlaceSteps(const Mapping& m, int minX, int maxX, int minY, int maxY, const TexSampler& sampler) {
    const Edge* weighs[3] = {&m.e1, &m.e2, &m.e0};
    double reach[3];
    for (int i = 0; i < 3; ++i) {
        const Edge& e = *weighs[i];
        reach[i] = std::fabs(e.mDx) * std::max(std::fabs(minY - e.mY), std::fabs(maxY - e.mY)) +
                   std::fabs(e.mDy) * std::max(std::fabs(minX - e.mX), std::fabs(maxX - e.mX));
    }
    double u, v;
    m.AtPoint(minX, minY, u, v);
    const bool bilinear = sampler.Bilinear();
    const int bw = maxX - minX, bh = maxY - minY;
    PlaceSteps p;
    p.mMinX = minX;
    p.mMinY = minY;
    p.mUsable =
        StepAxis(m, m.U, sampler.Width(), reach, PlaceValue(u, sampler.Width(), bilinear), bw, bh, bilinear, p.mX) &&
        StepAxis(m, m.V, sampler.Height(), reach, PlaceValue(v, sampler.Height(), bilinear), bw, bh, bilinear, p.mY);
    return p;
}

// The texels of pixels start..start+n-1 (at most kChunk) of row py. Built for AVX2 as well where the
// processor has it: the build is ISO C++, which keeps multiplies and adds apart (no fused
// multiply-add), so the values are the same either way.
VEXA_ALWAYS_INLINE void SampleRunBody(const Mapping& m, const PlaceSteps& steps, int start, int py, int n,
                                      const TexSampler& sampler, uint32_t* texels) {
    alignas(32) int32_t qx[kChunk], qy[kChunk];
    const int tw = sampler.Width(), th = sampler.Height();
    if (!steps.mUsable) {
        for (int k = 0; k < n; ++k) {
            double u, v;
            m.At(start + k, u, v);
            qx[k] = sampler.Place(u, tw);
            qy[k] = sampler.Place(v, th);
        }
    } else {
        const double dx = start - steps.mMinX, dy = py - steps.mMinY;
        int64_t ax = int64_t((steps.mX.mCorner + dx * steps.mX.mPerColumn + dy * steps.mX.mPerRow) * kFixedOne);
        int64_t ay = int64_t((steps.mY.mCorner + dx * steps.mY.mPerColumn + dy * steps.mY.mPerRow) * kFixedOne);
        const int64_t sx = steps.mX.mStep, sy = steps.mY.mStep;
        const uint32_t mx = steps.mX.mMargin, my = steps.mY.mMargin;
        alignas(32) uint8_t near[kChunk];
        uint32_t anyNear = 0;
        for (int k = 0; k < n; ++k) {
            qx[k] = int32_t(uint64_t(ax) >> 32);
            qy[k] = int32_t(uint64_t(ay) >> 32);
            const uint8_t close = uint8_t((uint32_t(ax) + mx < 2 * mx) | (uint32_t(ay) + my < 2 * my));
            near[k] = close;
            anyNear |= close;
            ax += sx;
            ay += sy;
        }
        if (anyNear)
            for (int k = 0; k < n; ++k)
                if (near[k]) {
                    double u, v;
                    m.At(start + k, u, v);
                    qx[k] = sampler.Place(u, tw);
                    qy[k] = sampler.Place(v, th);
                }
    }
    sampler.Fetch(qx, qy, n, texels);
}

VEXA_TARGET_AVX2 void SampleRunAvx2(const Mapping& m, const PlaceSteps& steps, int start, int py, int n,
                                    const TexSampler& sampler, uint32_t* texels) {
    SampleRunBody(m, steps, start, py, n, sampler, texels);
}
void SampleRunPlain(const Mapping& m, const PlaceSteps& steps, int start, int py, int n, const TexSampler& sampler,
                    uint32_t* texels) {
    SampleRunBody(m, steps, start, py, n, sampler, texels);
}
void SampleRun(const Mapping& m, const PlaceSteps& steps, int start, int py, int n, const TexSampler& sampler,
               uint32_t* texels) {
    if (CpuHasAvx2()) SampleRunAvx2(m, steps, start, py, n, sampler, texels);
    else SampleRunPlain(m, steps, start, py, n, sampler, texels);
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
    const Mapping mapping{edges[0], edges[1], edges[2], U, V, a2};
    const PlaceSteps steps = MakePlaceSteps(mapping, minX, maxX, minY, maxY, sampler);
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
            SampleRun(mapping, steps, start, py, n, sampler, texels);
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
