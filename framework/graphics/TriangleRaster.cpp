#include "framework/graphics/TriangleRaster.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/CpuDispatch.h"

#if VEXA_AVX2_DISPATCH
#include <immintrin.h>
#endif

namespace Vexa {

namespace {

constexpr double kFixedOne = 4294967296.0;  // fixed-point places carry 32 fractional bits
constexpr double kFarthestVertex = double(1 << 30);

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
    const double ownError = startError + (kRasterChunk - 1) * (columnError + 1 / kFixedOne);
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

// Places k = 0..n-1 stepped from (ax, ay) by (sx, sy), their upper 32 bits into qx, qy; bit k % 8 of
// nearBits[k / 8] set where a place lies within the margin (mx, my) of a boundary. Returns whether any
// does.
VEXA_ALWAYS_INLINE bool StepPlacesPlain(int64_t ax, int64_t ay, int64_t sx, int64_t sy, uint32_t mx, uint32_t my,
                                        int n, int32_t* qx, int32_t* qy, uint8_t* nearBits) {
    uint32_t anyNear = 0;
    for (int g = 0; g < n; g += 8) {
        uint32_t bits = 0;
        for (int k = g; k < std::min(n, g + 8); ++k) {
            qx[k] = int32_t(uint64_t(ax) >> 32);
            qy[k] = int32_t(uint64_t(ay) >> 32);
            bits |= uint32_t((uint32_t(ax) + mx < 2 * mx) | (uint32_t(ay) + my < 2 * my)) << (k - g);
            ax += sx;
            ay += sy;
        }
        nearBits[g / 8] = uint8_t(bits);
        anyNear |= bits;
    }
    return anyNear != 0;
}

#if VEXA_AVX2_DISPATCH

// The upper and lower 32 bits of eight 64-bit places held in two registers of four.
VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE void Split(__m256i a, __m256i b, __m256i& upper, __m256i& lower) {
    const __m256i order = _mm256_setr_epi32(1, 3, 5, 7, 0, 2, 4, 6);
    const __m256i ua = _mm256_permutevar8x32_epi32(a, order), ub = _mm256_permutevar8x32_epi32(b, order);
    upper = _mm256_permute2x128_si256(ua, ub, 0x20);
    lower = _mm256_permute2x128_si256(ua, ub, 0x31);
}

// Whether each lower part lies within `margin` of a boundary: lower + margin < 2 margin, unsigned.
VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE __m256i NearBoundary(__m256i lower, uint32_t margin) {
    const __m256i sign = _mm256_set1_epi32(int32_t(0x80000000u));
    const __m256i shifted = _mm256_xor_si256(_mm256_add_epi32(lower, _mm256_set1_epi32(int32_t(margin))), sign);
    return _mm256_cmpgt_epi32(_mm256_xor_si256(_mm256_set1_epi32(int32_t(2 * margin)), sign), shifted);
}

// StepPlacesPlain in whole groups of eight, 64-bit stepping in four lanes per register: places past n
// are filled too (qx and qy have room for n rounded up to a multiple of 8), with their near bits clear.
VEXA_TARGET_AVX2 bool StepPlacesAvx2(int64_t ax, int64_t ay, int64_t sx, int64_t sy, uint32_t mx, uint32_t my, int n,
                                     int32_t* qx, int32_t* qy, uint8_t* nearBits) {
    __m256i x0 = _mm256_setr_epi64x(ax, ax + sx, ax + 2 * sx, ax + 3 * sx);
    __m256i y0 = _mm256_setr_epi64x(ay, ay + sy, ay + 2 * sy, ay + 3 * sy);
    const __m256i x4 = _mm256_set1_epi64x(4 * sx), y4 = _mm256_set1_epi64x(4 * sy);
    const __m256i x8 = _mm256_set1_epi64x(8 * sx), y8 = _mm256_set1_epi64x(8 * sy);
    __m256i x1 = _mm256_add_epi64(x0, x4), y1 = _mm256_add_epi64(y0, y4);
    int anyNear = 0;
    for (int k = 0; k < n; k += 8) {
        __m256i ux, lx, uy, ly;
        Split(x0, x1, ux, lx);
        Split(y0, y1, uy, ly);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(qx + k), ux);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(qy + k), uy);
        const int valid = n - k >= 8 ? 0xFF : (1 << (n - k)) - 1;
        const int bits =
            valid & _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(NearBoundary(lx, mx), NearBoundary(ly, my))));
        nearBits[k / 8] = uint8_t(bits);
        anyNear |= bits;
        x0 = _mm256_add_epi64(x0, x8);
        x1 = _mm256_add_epi64(x1, x8);
        y0 = _mm256_add_epi64(y0, y8);
        y1 = _mm256_add_epi64(y1, y8);
    }
    return anyNear != 0;
}

// Bit i: texel k + i (below n) has some alpha.
VEXA_TARGET_AVX2 VEXA_ALWAYS_INLINE int VisibleBits(const uint32_t* texels, int k, int n) {
    const __m256i a = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + k)),
                                       _mm256_set1_epi32(int32_t(0xFF000000u)));
    const int clear = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(a, _mm256_setzero_si256())));
    const int valid = n - k >= 8 ? 0xFF : (1 << (n - k)) - 1;
    return ~clear & valid;
}

// The texels worth painting of a run of n (storage padded to a multiple of 8): from the first to the
// last one whose alpha is not 0, as [first, end); first == end when there is none. Found eight texels
// at a time from either end, stopping at the first group with a visible texel.
VEXA_TARGET_AVX2 void VisibleRunAvx2(const uint32_t* texels, int n, int& first, int& end) {
    first = end = 0;
    int k = 0;
    for (; k < n; k += 8)
        if (const int bits = VisibleBits(texels, k, n)) {
            first = k + __builtin_ctz(unsigned(bits));
            break;
        }
    for (int j = (n - 1) & ~7; j >= k; j -= 8)
        if (const int bits = VisibleBits(texels, j, n)) {
            end = j + 32 - __builtin_clz(unsigned(bits));
            break;
        }
}

#endif

// The texels of pixels start..start+n-1 (at most kRasterChunk) of row py. Built for AVX2 as well where the
// processor has it: the build is ISO C++, which keeps multiplies and adds apart (no fused
// multiply-add), so the values are the same either way.
template <bool kVector>
VEXA_ALWAYS_INLINE TexelRun SampleRunBody(const Mapping& m, const PlaceSteps& steps, int start, int py, int n,
                                          const TexSampler& sampler, bool trim, uint32_t* texels) {
    alignas(32) int32_t qx[kRasterPadded], qy[kRasterPadded];
    const int tw = sampler.Width(), th = sampler.Height();
    if (!steps.mUsable) {
        for (int k = 0; k < n; ++k) {
            double u, v;
            m.At(start + k, u, v);
            qx[k] = sampler.Place(u, tw);
            qy[k] = sampler.Place(v, th);
        }
        std::fill(qx + n, qx + n + 8, 0);
        std::fill(qy + n, qy + n + 8, 0);
    } else {
        const double dx = start - steps.mMinX, dy = py - steps.mMinY;
        const int64_t ax = int64_t((steps.mX.mCorner + dx * steps.mX.mPerColumn + dy * steps.mX.mPerRow) * kFixedOne);
        const int64_t ay = int64_t((steps.mY.mCorner + dx * steps.mY.mPerColumn + dy * steps.mY.mPerRow) * kFixedOne);
        const int64_t sx = steps.mX.mStep, sy = steps.mY.mStep;
        const uint32_t mx = steps.mX.mMargin, my = steps.mY.mMargin;
        uint8_t nearBits[kRasterChunk / 8];
#if VEXA_AVX2_DISPATCH
        const bool anyNear = kVector ? StepPlacesAvx2(ax, ay, sx, sy, mx, my, n, qx, qy, nearBits)
                                     : StepPlacesPlain(ax, ay, sx, sy, mx, my, n, qx, qy, nearBits);
#else
        const bool anyNear = StepPlacesPlain(ax, ay, sx, sy, mx, my, n, qx, qy, nearBits);
#endif
        if (anyNear)
            for (int k = 0; k < n; ++k)
                if (nearBits[k / 8] >> (k % 8) & 1) {
                    double u, v;
                    m.At(start + k, u, v);
                    qx[k] = sampler.Place(u, tw);
                    qy[k] = sampler.Place(v, th);
                }
    }
    TexelRun run{0, n};
#if VEXA_AVX2_DISPATCH
    if (kVector) {
        sampler.FetchPadded(qx, qy, n, texels);
        if (trim) VisibleRunAvx2(texels, n, run.mFirst, run.mEnd);
        return run;
    }
#endif
    (void)trim;  // the plain code paints whole runs
    sampler.Fetch(qx, qy, n, texels);
    return run;
}

VEXA_TARGET_AVX2 TexelRun SampleRunAvx2(const Mapping& m, const PlaceSteps& steps, int start, int py, int n,
                                        const TexSampler& sampler, bool trim, uint32_t* texels) {
    return SampleRunBody<true>(m, steps, start, py, n, sampler, trim, texels);
}
TexelRun SampleRunPlain(const Mapping& m, const PlaceSteps& steps, int start, int py, int n, const TexSampler& sampler,
                        bool trim, uint32_t* texels) {
    return SampleRunBody<false>(m, steps, start, py, n, sampler, trim, texels);
}
} // namespace

TexelRun SampleRun(const Mapping& m, const PlaceSteps& steps, int start, int py, int n, const TexSampler& sampler,
                   bool trim, uint32_t* texels) {
    if (CpuHasAvx2()) return SampleRunAvx2(m, steps, start, py, n, sampler, trim, texels);
    return SampleRunPlain(m, steps, start, py, n, sampler, trim, texels);
}


bool Triangle::Setup(const Rect& area, const TriVertex (&vin)[3], float tx, float ty, const TexSampler& sampler) {
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = double(vin[i].x) + tx;
        y[i] = double(vin[i].y) + ty;
        // Pixel positions are ints: a triangle reaching beyond this is not drawn (NaN too).
        if (!(std::fabs(x[i]) <= kFarthestVertex && std::fabs(y[i]) <= kFarthestVertex)) return false;
    }
    double area2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area2 == 0) return false;
    int order[3] = {0, 1, 2};
    if (area2 < 0) std::swap(order[1], order[2]);  // make the winding consistent
    double X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = x[order[i]];
        Y[i] = y[order[i]];
        mU[i] = vin[order[i]].u;
        mV[i] = vin[order[i]].v;
    }
    mA2 = std::fabs(area2);
    mMinX = std::max(area.mX, int(std::ceil(std::min({X[0], X[1], X[2]}))));
    mMaxX = std::min(area.mX + area.mWidth - 1, int(std::floor(std::max({X[0], X[1], X[2]}))));
    mMinY = std::max(area.mY, int(std::ceil(std::min({Y[0], Y[1], Y[2]}))));
    mMaxY = std::min(area.mY + area.mHeight - 1, int(std::floor(std::max({Y[0], Y[1], Y[2]}))));
    if (mMinX > mMaxX || mMinY > mMaxY) return false;
    // Edge i runs from vertex i to i+1; a pixel exactly on an edge belongs to it only for top or left edges.
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        double ex = X[j] - X[i], ey = Y[j] - Y[i];
        mEdges[i] = Edge{X[i], Y[i], ex, ey, (ey == 0 && ex > 0) || ey < 0};
    }
    mSteps = MakePlaceSteps(Map(), mMinX, mMaxX, mMinY, mMaxY, sampler);
    return true;
}

// Texels of alpha 0 leave the destination as it was under every rule but plain additive drawing, and
// a texel of 0 does under every rule: a run of n texels at pixel x is widened on the right with such
// texels to whole groups of eight where the area has room (`texels` has room for eight more), so the
// painter's vector rows need no pixel-by-pixel tail.
VEXA_ALWAYS_INLINE int WidenToGroups(const Rect& area, int x, uint32_t* texels, int n) {
    const int extra = -n & 7;
    if (extra == 0 || x + n + extra > area.mX + area.mWidth) return n;
    std::fill(texels + n, texels + n + extra, 0u);
    return n + extra;
}

// Each row is drawn as the run of pixels inside all three edges, in chunks: the chunk's texels, then
// one painter call.
void RasterTriangle(uint32_t* bits, int pitch, const Rect& area, const TriVertex (&vin)[3], float tx, float ty,
                    const TexSampler& sampler, const PixelPainter& painter) {
    Triangle t;
    if (!t.Setup(area, vin, tx, ty, sampler)) return;
    const Mapping mapping = t.Map();
    // Texels of alpha 0 leave the destination as it was under every rule but plain additive drawing
    // (which adds the colour whatever the alpha): the transparent ends of a run need no painting.
    const bool trim = painter.GetRule() != PixelPainter::kAdd;
    alignas(32) uint32_t texels[kRasterPadded];
    for (int py = t.mMinY; py <= t.mMaxY; ++py) {
        int lo, hi;
        t.Span(py, lo, hi);
        if (lo > hi) continue;
        uint32_t* row = bits + size_t(py) * pitch;
        for (int start = lo; start <= hi; start += kRasterChunk) {
            int n = std::min(kRasterChunk, hi - start + 1);
            const TexelRun run = SampleRun(mapping, t.mSteps, start, py, n, sampler, trim, texels);
            if (run.mFirst >= run.mEnd) continue;
            const int x = start + run.mFirst, count = run.mEnd - run.mFirst;
            painter.PutRow(row + x, texels + run.mFirst, trim ? WidenToGroups(area, x, texels + run.mFirst, count) : count);
        }
    }
}

namespace {

constexpr int kMaxTable = 512;  // widest and tallest upright triangle drawn from place tables

// One triangle of an upright quad with its places per column and per row. In such a triangle the u
// place changes only along the row and the v place only down the columns (the computed changes
// across are exactly zero, checked), so each is worked out once per column or row, as a run's first
// place would be; those within the margin of a boundary are marked for the per-pixel computation.
struct PlaceTables {
    int32_t mColumn[kMaxTable], mRow[kMaxTable];
    uint8_t mColumnNear[kMaxTable], mRowNear[kMaxTable];
    int mNearColumns[kMaxTable];
    int mNearColumnCount = 0;

    static bool Fits(const Triangle& t) {
        const AxisSteps &x = t.mSteps.mX, &y = t.mSteps.mY;
        return t.mSteps.mUsable && x.mPerRow == 0 && y.mPerColumn == 0 && t.mMaxX - t.mMinX < kMaxTable &&
               t.mMaxY - t.mMinY < kMaxTable;
    }

    static void Fill(const AxisSteps& axis, double perStep, int count, int32_t* place, uint8_t* nearFlags) {
        const double margin = axis.mMargin / kFixedOne;
        for (int k = 0; k < count; ++k) {
            const double at = axis.mCorner + double(k) * perStep;
            const int whole = FloorToInt(at);
            const double fraction = at - whole;
            place[k] = whole;
            nearFlags[k] = fraction < margin || fraction > 1 - margin;
        }
    }

    void Build(const Triangle& t) {
        Fill(t.mSteps.mX, t.mSteps.mX.mPerColumn, t.mMaxX - t.mMinX + 1, mColumn, mColumnNear);
        Fill(t.mSteps.mY, t.mSteps.mY.mPerRow, t.mMaxY - t.mMinY + 1, mRow, mRowNear);
        mNearColumnCount = 0;
        for (int k = 0; k <= t.mMaxX - t.mMinX; ++k)
            if (mColumnNear[k]) mNearColumns[mNearColumnCount++] = t.mMinX + k;
    }

    // The texels of span [lo, hi] of row py (the triangle's current row) into out[0..].
    void Sample(Triangle& t, int py, int lo, int hi, const TexSampler& sampler, uint32_t* out) const {
        const int n = hi - lo + 1;
        t.SetRows(py);
        const Mapping m = t.Map();
        auto exact = [&](int px, uint32_t* texel) {
            double u, v;
            m.At(px, u, v);
            const int32_t qx = sampler.Place(u, sampler.Width()), qy = sampler.Place(v, sampler.Height());
            sampler.Fetch(&qx, &qy, 1, texel);
        };
        if (mRowNear[py - t.mMinY]) {
            for (int px = lo; px <= hi; ++px) exact(px, out + (px - lo));
            return;
        }
        // The row's place is certain: a column near a boundary needs only its u place worked out.
        const int32_t qy = mRow[py - t.mMinY];
        if (sampler.Bilinear()) {
            alignas(32) int32_t rowPlaces[2 * kMaxTable];
            std::fill(rowPlaces, rowPlaces + n, qy);
            sampler.Fetch(mColumn + (lo - t.mMinX), rowPlaces, n, out);
        } else {
            sampler.FetchRow(qy, mColumn + (lo - t.mMinX), n, out);
        }
        for (int i = 0; i < mNearColumnCount; ++i) {
            const int px = mNearColumns[i];
            if (px < lo || px > hi) continue;
            const int32_t qx = sampler.Place(m.AtU(px), sampler.Width());
            if (sampler.Bilinear()) sampler.Fetch(&qx, &qy, 1, out + (px - lo));
            else sampler.FetchRow(qy, &qx, 1, out + (px - lo));
        }
    }

    // The nearest texel of column px on row py (the triangle's current row), a row whose place is
    // certain.
    void SampleColumn(Triangle& t, int py, int px, const TexSampler& sampler, uint32_t* out) const {
        const int32_t qy = mRow[py - t.mMinY];
        const int k = px - t.mMinX;
        int32_t qx = mColumn[k];
        if (mColumnNear[k]) {
            t.SetRows(py);
            qx = sampler.Place(t.Map().AtU(px), sampler.Width());
        }
        sampler.FetchRow(qy, &qx, 1, out);
    }
};

// The places both triangles of an upright quad share, for nearest sampling: a column (or row) whose
// place each triangle's table gives as certain, the same in both, is that place for whichever
// triangle covers the pixel, so the run of a row where the spans meet is read in one pass. Columns
// kept apart go through the covering triangle's own table.
struct SharedPlaces {
    int32_t mColumn[kMaxTable];  // within the readable columns
    int mOwnColumns[kMaxTable];
    int mOwnCount = 0;
    bool mUsable = false;

    void Build(const Triangle (&t)[2], const PlaceTables (&tables)[2], const TexSampler& sampler) {
        mUsable = !sampler.Bilinear() && t[0].mMinX == t[1].mMinX && t[0].mMaxX == t[1].mMaxX &&
                  t[0].mMinY == t[1].mMinY && t[0].mMaxY == t[1].mMaxY;
        if (!mUsable) return;
        for (int k = 0; k <= t[0].mMaxX - t[0].mMinX; ++k) {
            if (tables[0].mColumnNear[k] || tables[1].mColumnNear[k] || tables[0].mColumn[k] != tables[1].mColumn[k])
                mOwnColumns[mOwnCount++] = t[0].mMinX + k;
            mColumn[k] = sampler.ClampColumn(tables[0].mColumn[k]);
        }
    }

    // Whether row py is read in one pass: both triangles certain of the same place.
    bool SharesRow(const Triangle (&t)[2], const PlaceTables (&tables)[2], int py) const {
        const int r = py - t[0].mMinY;
        return mUsable && !tables[0].mRowNear[r] && !tables[1].mRowNear[r] && tables[0].mRow[r] == tables[1].mRow[r];
    }

    // The texels of pixels start..end of row py, [lo[i], hi[i]] covered by triangle i.
    void Sample(Triangle (&t)[2], const PlaceTables (&tables)[2], int py, int start, int end, const int (&lo)[2],
                const int (&hi)[2], const TexSampler& sampler, uint32_t* out) const {
        sampler.FetchRowWithin(tables[0].mRow[py - t[0].mMinY], mColumn + (start - t[0].mMinX), end - start + 1, out);
        for (int k = 0; k < mOwnCount; ++k) {
            const int px = mOwnColumns[k];
            if (px < start || px > end) continue;
            const int i = px >= lo[0] && px <= hi[0] ? 0 : 1;
            tables[i].SampleColumn(t[i], py, px, sampler, out + (px - start));
        }
    }
};

// The runs of an upright triangle, as Triangle::Span gives them. Its upright and level edges are
// exact (their values do not depend on the other coordinate), so the columns inside the upright ones
// are settled once, a level edge takes or drops a whole row, and per row only the slanted edge is
// clipped.
struct UprightSpans {
    int mLo = 0, mHi = -1;  // columns inside every upright edge
    int mSlanted = -1;      // the one edge neither upright nor level
    int mLevel = -1;        // a level edge that may drop a row, if any

    bool Init(Triangle& t) {
        mLo = t.mMinX;
        mHi = t.mMaxX;
        for (int i = 0; i < 3; ++i) {
            Edge& e = t.mEdges[i];
            if (e.mDx != 0 && e.mDy != 0) {
                if (mSlanted >= 0) return false;
                mSlanted = i;
            } else if (e.mDx == 0) {
                e.SetRow(t.mMinY);
                if (mLo <= mHi) e.Clip(mLo, mHi);
            } else if (mLevel >= 0) {
                return false;
            } else {
                // A level edge's value follows the row alone and is monotonic down the box: inside at
                // its first and last rows, it is inside at every row between.
                e.SetRow(t.mMinY);
                const bool first = e.Inside(mLo);
                e.SetRow(t.mMaxY);
                if (!first || !e.Inside(mLo)) mLevel = i;
            }
        }
        return mSlanted >= 0;
    }

    // Sets the rows of the edges it tests only: the per-pixel computation sets all of them first.
    void Span(Triangle& t, int py, int& lo, int& hi) const {
        lo = mLo;
        hi = mHi;
        if (mLevel >= 0 && lo <= hi) {
            Edge& e = t.mEdges[mLevel];
            e.SetRow(py);
            if (!e.Inside(lo)) hi = lo - 1;
        }
        Edge& slanted = t.mEdges[mSlanted];
        slanted.SetRow(py);
        if (lo <= hi) slanted.Clip(lo, hi);
    }
};

} // namespace

bool RasterUprightQuad(uint32_t* bits, int pitch, const Rect& area, const TexturedTriangle (&quad)[2],
                       const TexSampler& sampler, const PixelPainter& painter) {
    Triangle t[2];
    for (int i = 0; i < 2; ++i)
        if (!t[i].Setup(area, quad[i].mVertex, 0, 0, sampler) || !PlaceTables::Fits(t[i])) return false;
    UprightSpans spans[2];
    for (int i = 0; i < 2; ++i)
        if (!spans[i].Init(t[i])) return false;
    PlaceTables tables[2];
    tables[0].Build(t[0]);
    tables[1].Build(t[1]);
    SharedPlaces shared;
    shared.Build(t, tables, sampler);
    const bool widen = painter.GetRule() != PixelPainter::kAdd;
    alignas(32) uint32_t texels[2 * kMaxTable];
    auto paint = [&](uint32_t* row, int x, int n) {
        painter.PutRow(row + x, texels, widen ? WidenToGroups(area, x, texels, n) : n);
    };
    for (int py = std::min(t[0].mMinY, t[1].mMinY); py <= std::max(t[0].mMaxY, t[1].mMaxY); ++py) {
        int lo[2], hi[2];
        for (int i = 0; i < 2; ++i) {
            if (py >= t[i].mMinY && py <= t[i].mMaxY) {
                spans[i].Span(t[i], py, lo[i], hi[i]);
            } else {
                lo[i] = 0;
                hi[i] = -1;
            }
        }
        uint32_t* row = bits + size_t(py) * pitch;
        const bool has0 = lo[0] <= hi[0], has1 = lo[1] <= hi[1];
        if (has0 != has1 || (has0 && (hi[0] + 1 == lo[1] || hi[1] + 1 == lo[0]))) {
            // One span, or spans that meet along the diagonal: one run.
            const int start = !has1 ? lo[0] : !has0 ? lo[1] : std::min(lo[0], lo[1]);
            const int end = !has1 ? hi[0] : !has0 ? hi[1] : std::max(hi[0], hi[1]);
            if (shared.SharesRow(t, tables, py))
                shared.Sample(t, tables, py, start, end, lo, hi, sampler, texels);
            else
                for (int i = 0; i < 2; ++i)
                    if (lo[i] <= hi[i]) tables[i].Sample(t[i], py, lo[i], hi[i], sampler, texels + (lo[i] - start));
            paint(row, start, end - start + 1);
            continue;
        }
        // Spans that overlap or leave a gap where rounding put the diagonal: each as drawn by its own
        // triangle, in order.
        for (int i = 0; i < 2; ++i) {
            if (lo[i] > hi[i]) continue;
            tables[i].Sample(t[i], py, lo[i], hi[i], sampler, texels);
            paint(row, lo[i], hi[i] - lo[i] + 1);
        }
    }
    return true;
}

} // namespace Vexa
