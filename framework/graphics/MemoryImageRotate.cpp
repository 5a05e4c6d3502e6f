#include <algorithm>
#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/RotatedSamples.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

namespace {
constexpr int kRotatedChunk = 256;  // samples worked out before each painter call
}

void MemoryImage::BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                       int drawMode) {
    BltRotated(src, x, y, srcRect, clip, color, drawMode, 0.0, 0.0f, 0.0f);
}

// A picture placed at (x, y) has its top-left edge at (x - 0.5, y - 0.5), as matrix drawing has: so a
// placement at a half coordinate lands texel centres exactly on pixel centres, and callers that centre
// a picture on a whole coordinate (adding 0.5 to its top left) get an exact copy.
void MemoryImage::BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clip,
                             const Color& color, int drawMode, double angle, float centerX, float centerY) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this) return;
    Rect sr = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (sr.mWidth < 2 || sr.mHeight < 2 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle))
        return;
    const int64_t cosF = int64_t(std::cos(angle) * 65536.0);
    const int64_t sinF = int64_t(std::sin(angle) * 65536.0);
    const double c = cosF / 65536.0, s = sinF / 65536.0;
    // Rotation centre, in the coordinates of destination pixel indices.
    const double cx = double(x) + centerX - 1.0, cy = double(y) + centerY - 1.0;
    // Bounding box of the rotated source rect (forward map: x' = ox c + oy s, y' = -ox s + oy c).
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        double px = (corner & 1 ? sr.mWidth : 0) + (sr.mX - srcRect.mX) - double(centerX);
        double py = (corner & 2 ? sr.mHeight : 0) + (sr.mY - srcRect.mY) - double(centerY);
        double dx = px * c + py * s + cx + 0.5, dy = -px * s + py * c + cy + 0.5;
        minX = std::min(minX, dx);
        maxX = std::max(maxX, dx);
        minY = std::min(minY, dy);
        maxY = std::max(maxY, dy);
    }
    Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    if (area.IsEmpty()) return;
    double lx = std::max(minX - 1, double(area.mX)), ly = std::max(minY - 1, double(area.mY));
    double hx = std::min(maxX + 1, double(area.mX + area.mWidth)), hy = std::min(maxY + 1, double(area.mY + area.mHeight));
    if (hx <= lx || hy <= ly) return;
    int x0 = int(std::floor(lx)), y0 = int(std::floor(ly)), x1 = int(std::ceil(hx)), y1 = int(std::ceil(hy));
    x1 = std::min(x1, area.mX + area.mWidth);
    y1 = std::min(y1, area.mY + area.mHeight);

    uint32_t* dbits = GetBits();
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans);
    SourcePixels pixels(src);
    // Source position of the rotation centre in the bilinear index space (texel k's centre is k + 0.5).
    const int64_t baseU = int64_t(std::llround((double(srcRect.mX) + centerX - 0.5) * 65536.0));
    const int64_t baseV = int64_t(std::llround((double(srcRect.mY) + centerY - 0.5) * 65536.0));
    // Places are kept relative to the source rect's top left; a pixel is drawn when its 2x2 source
    // neighbourhood lies inside the rect.
    const int64_t originU = int64_t(sr.mX) * 65536, originV = int64_t(sr.mY) * 65536;
    const int64_t lastU = int64_t(sr.mWidth - 1) * 65536 - 1, lastV = int64_t(sr.mHeight - 1) * 65536 - 1;
    const uint32_t* bits = pixels.Bits();
    const size_t pitch = size_t(src->mWidth);
    alignas(32) uint32_t samples[kRotatedChunk];
    for (int py = y0; py < y1; ++py) {
        int64_t ry = int64_t(std::llround((py - cy) * 65536.0));
        int64_t rx = int64_t(std::llround((x0 - cx) * 65536.0));
        // Inverse rotation: ox = rx c - ry s, oy = rx s + ry c; each pixel to the right adds (c, s).
        const int64_t u = ((rx * cosF - ry * sinF) >> 16) + baseU - originU;
        const int64_t v = ((rx * sinF + ry * cosF) >> 16) + baseV - originV;
        // The pixels of the row whose neighbourhood is inside: one run, as the places are linear.
        int64_t lo = 0, hi = x1 - x0 - 1;
        NarrowToRange(u, cosF, 0, lastU, lo, hi);
        NarrowToRange(v, sinF, 0, lastV, lo, hi);
        uint32_t* d = dbits + size_t(py) * mWidth + x0;
        for (int64_t k = lo; k <= hi; k += kRotatedChunk) {
            const int n = int(std::min<int64_t>(kRotatedChunk, hi - k + 1));
            const int64_t ku = u + k * cosF, kv = v + k * sinF;
            if (bits) {
                RotatedSamples(bits + size_t(sr.mY) * pitch + size_t(sr.mX), pitch, ku, kv, cosF, sinF, n, samples);
            } else {
                RotatedSamplesWith([&pixels, &sr](int x, int y) { return pixels.At(x + sr.mX, y + sr.mY); }, ku, kv,
                                   cosF, sinF, n, samples);
            }
            painter.PutRow(d + k, samples, n);
        }
    }
    BitsChanged();
}

} // namespace Vexa
