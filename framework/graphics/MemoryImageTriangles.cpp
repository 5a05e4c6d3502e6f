#include <algorithm>
#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

namespace {

struct TexSampler {
    SourcePixels& mPixels;
    int mWidth, mHeight;  // texture size the coordinates are fractions of
    Rect mLimit;          // texels that may be read
    bool mBilinear;

    uint32_t Sample(double u, double v) const {
        double su = u * mWidth, sv = v * mHeight;
        int lx = mLimit.mX, hx = mLimit.mX + mLimit.mWidth - 1;
        int ly = mLimit.mY, hy = mLimit.mY + mLimit.mHeight - 1;
        if (!mBilinear) {
            int ix = std::clamp(int(std::floor(std::clamp(su, -1e6, 1e6))), lx, hx);
            int iy = std::clamp(int(std::floor(std::clamp(sv, -1e6, 1e6))), ly, hy);
            return mPixels.At(ix, iy);
        }
        double bu = std::clamp(su - 0.5, -1e6, 1e6), bv = std::clamp(sv - 0.5, -1e6, 1e6);
        int ix = int(std::floor(bu)), iy = int(std::floor(bv));
        uint32_t fx = uint32_t((bu - ix) * 256), fy = uint32_t((bv - iy) * 256);
        int x0 = std::clamp(ix, lx, hx), x1 = std::clamp(ix + 1, lx, hx);
        int y0 = std::clamp(iy, ly, hy), y1 = std::clamp(iy + 1, ly, hy);
        uint32_t p00 = mPixels.At(x0, y0), p10 = mPixels.At(x1, y0), p01 = mPixels.At(x0, y1), p11 = mPixels.At(x1, y1);
        uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t ch = (w00 * ((p00 >> shift) & 0xFF) + w10 * ((p10 >> shift) & 0xFF) + w01 * ((p01 >> shift) & 0xFF) +
                           w11 * ((p11 >> shift) & 0xFF) + 32768) >> 16;
            out |= std::min<uint32_t>(ch, 255) << shift;
        }
        return out;
    }
};

// Fills one triangle: pixel centres on whole coordinates, top-left fill rule, affine texture mapping.
void RasterTriangle(uint32_t* bits, int pitch, const Rect& area, const TriVertex (&vin)[3], float tx, float ty,
                    const TexSampler& sampler, const PixelPainter& painter) {
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = double(vin[i].x) + tx;
        y[i] = double(vin[i].y) + ty;
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;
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
    double a2 = std::fabs(area2);
    int minX = std::max(area.mX, int(std::ceil(std::min({X[0], X[1], X[2]}))));
    int maxX = std::min(area.mX + area.mWidth - 1, int(std::floor(std::max({X[0], X[1], X[2]}))));
    int minY = std::max(area.mY, int(std::ceil(std::min({Y[0], Y[1], Y[2]}))));
    int maxY = std::min(area.mY + area.mHeight - 1, int(std::floor(std::max({Y[0], Y[1], Y[2]}))));
    if (minX > maxX || minY > maxY) return;
    // Edge i runs from vertex i to i+1; a pixel exactly on an edge belongs to it only for top or left edges.
    bool topLeft[3];
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        double ex = X[j] - X[i], ey = Y[j] - Y[i];
        topLeft[i] = (ey == 0 && ex > 0) || ey < 0;
    }
    auto edge = [&](int i, double px, double py) {
        int j = (i + 1) % 3;
        return (X[j] - X[i]) * (py - Y[i]) - (Y[j] - Y[i]) * (px - X[i]);
    };
    for (int py = minY; py <= maxY; ++py) {
        uint32_t* row = bits + size_t(py) * pitch;
        for (int px = minX; px <= maxX; ++px) {
            double e[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                e[i] = edge(i, px, py);
                if (e[i] < 0 || (e[i] == 0 && !topLeft[i])) inside = false;
            }
            if (!inside) continue;
            // e[1] weighs vertex 0 (opposite edge 1..2), e[2] vertex 1, e[0] vertex 2.
            double w0 = e[1] / a2, w1 = e[2] / a2, w2 = e[0] / a2;
            double u = w0 * U[0] + w1 * U[1] + w2 * U[2];
            double v = w0 * V[0] + w1 * V[1] + w2 * V[2];
            painter.Put(row + px, sampler.Sample(u, v));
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
    TexSampler sampler{pixels, src->mWidth, src->mHeight, Rect(0, 0, src->mWidth, src->mHeight), blend};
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
    TexSampler sampler{pixels, src->mWidth, src->mHeight, limit, blend};
    for (auto& t : quad) RasterTriangle(bits, mWidth, area, t.mVertex, 0, 0, sampler, painter);
    BitsChanged();
}

} // namespace Vexa
