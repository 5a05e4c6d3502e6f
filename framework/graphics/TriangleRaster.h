#pragma once

// The software rasteriser of textured triangles: pixel centres on whole coordinates, top-left fill
// rule, affine texture mapping, each drawn pixel through a painter.

#include <cstdint>

#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TexSampler.h"
#include "framework/graphics/Transform.h"

namespace Vexa {

constexpr int kRasterChunk = 256;  // pixels of a span handled per pass

// One edge of a triangle, from vertex (mX, mY) with direction (mDx, mDy). A pixel centre is inside
// when the edge value is positive, or zero on a top or left edge. The value is computed the same way
// for finding spans and for weighting vertices, so both agree on every pixel.
struct Edge {
    double mX = 0, mY = 0, mDx = 0, mDy = 0;
    bool mTopLeft = false;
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

    // Only a first guess, which the exact tests then settle: truncation is close enough (it differs
    // from the floor only between low and 0, where it lands one pixel off).
    static int Guess(double at, int low, int high) {
        if (!(at > low)) return low;  // also for NaN
        if (at >= high) return high;
        return int(at);
    }
};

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
    // The u coordinate alone, computed as At computes it.
    double AtU(int px) const {
        const double w0 = e1.At(px) / a2, w1 = e2.At(px) / a2, w2 = e0.At(px) / a2;
        return w0 * U[0] + w1 * U[1] + w2 * U[2];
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

// One triangle made ready for drawing: vertices in a consistent winding, its edges, the box of
// pixels it may cover within the area, and its texel steps. Mapping() refers to the edges, whose
// current row Span() or SetRows() sets.
struct Triangle {
    Edge mEdges[3];
    double mU[3], mV[3], mA2;
    int mMinX, mMaxX, mMinY, mMaxY;
    PlaceSteps mSteps;

    // False when the triangle covers no pixel of the area (or reaches beyond the drawable range).
    bool Setup(const Rect& area, const TriVertex (&vin)[3], float tx, float ty, const TexSampler& sampler);
    Mapping Map() const { return Mapping{mEdges[0], mEdges[1], mEdges[2], mU, mV, mA2}; }
    void SetRows(int py) {
        for (auto& e : mEdges) e.SetRow(py);
    }
    // The pixels of row py inside all three edges: [lo, hi], empty when lo > hi.
    void Span(int py, int& lo, int& hi) {
        lo = mMinX;
        hi = mMaxX;
        for (auto& e : mEdges) {
            e.SetRow(py);
            if (lo <= hi) e.Clip(lo, hi);
        }
    }
};

// The part [mFirst, mEnd) of a run of texels that needs painting.
struct TexelRun {
    int mFirst, mEnd;
};

// The texels of pixels start..start+n-1 (n at most kRasterChunk) of row py of a triangle. `texels` has
// room for kRasterPadded: the vector code works in whole groups of eight and may fill a few more. With
// `trim` the returned part may leave out texels of alpha 0 at either end, otherwise it is the whole run.
constexpr int kRasterPadded = kRasterChunk + 8;
TexelRun SampleRun(const Mapping& m, const PlaceSteps& steps, int start, int py, int n, const TexSampler& sampler,
                   bool trim, uint32_t* texels);

// Fills one triangle into the rows of `bits` (pitch in pixels) within `area`.
void RasterTriangle(uint32_t* bits, int pitch, const Rect& area, const TriVertex (&vin)[3], float tx, float ty,
                    const TexSampler& sampler, const PixelPainter& painter);

// Fills the two triangles of an upright rectangle (matrix drawing without turning), the first triangle
// before the second on each pixel, exactly as two RasterTriangle calls would. False (nothing drawn)
// where the rectangle does not suit this path.
bool RasterUprightQuad(uint32_t* bits, int pitch, const Rect& area, const TexturedTriangle (&quad)[2],
                       const TexSampler& sampler, const PixelPainter& painter);

} // namespace Vexa
