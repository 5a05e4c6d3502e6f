#include <algorithm>
#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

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
    const int sx0 = sr.mX, sx1 = sr.mX + sr.mWidth, sy0 = sr.mY, sy1 = sr.mY + sr.mHeight;
    for (int py = y0; py < y1; ++py) {
        int64_t ry = int64_t(std::llround((py - cy) * 65536.0));
        int64_t rx = int64_t(std::llround((x0 - cx) * 65536.0));
        // Inverse rotation: ox = rx c - ry s, oy = rx s + ry c.
        int64_t u = ((rx * cosF - ry * sinF) >> 16) + baseU;
        int64_t v = ((rx * sinF + ry * cosF) >> 16) + baseV;
        uint32_t* d = dbits + size_t(py) * mWidth;
        for (int px = x0; px < x1; ++px, u += cosF, v += sinF) {
            int64_t ix = u >> 16, iy = v >> 16;
            if (ix < sx0 || ix + 1 >= sx1 || iy < sy0 || iy + 1 >= sy1) continue;
            uint64_t fx = uint64_t(u & 0xFFFF) | 1, fy = uint64_t(v & 0xFFFF);
            uint64_t w00 = ((65536 - fx) * (65536 - fy)) >> 16, w10 = (fx * (65536 - fy)) >> 16;
            uint64_t w01 = ((65536 - fx) * fy) >> 16, w11 = (fx * fy) >> 16;
            uint32_t p00 = pixels.At(int(ix), int(iy)), p10 = pixels.At(int(ix) + 1, int(iy));
            uint32_t p01 = pixels.At(int(ix), int(iy) + 1), p11 = pixels.At(int(ix) + 1, int(iy) + 1);
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint64_t ch = (w00 * ((p00 >> shift) & 0xFF) + w10 * ((p10 >> shift) & 0xFF) +
                               w01 * ((p01 >> shift) & 0xFF) + w11 * ((p11 >> shift) & 0xFF)) >> 16;
                out |= uint32_t(std::min<uint64_t>(ch, 255)) << shift;
            }
            painter.Put(d + px, out);
        }
    }
    BitsChanged();
}

} // namespace Vexa
