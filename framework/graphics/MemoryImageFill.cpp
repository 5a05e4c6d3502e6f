#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/Blend.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"

namespace Vexa {

namespace {

// Truncates toward zero, keeping absurd coordinates in a range an int holds.
int TruncCoord(double v) {
    if (!(v == v)) return 0;
    return int(std::clamp(v, -1048576.0, 1048576.0));
}

} // namespace

// Software fills blend in normal mode whatever the draw mode says.
void MemoryImage::FillRect(const Rect& rect, const Color& color, int /*drawMode*/) {
    Rect r = rect.Intersection(Rect(0, 0, mWidth, mHeight));
    if (r.IsEmpty()) return;
    Color c = ClampColor(color);
    // Alpha 0 would divide by a new alpha of 0 over transparent pixels, and adds nothing anyway.
    if (c.mAlpha == 0) return;
    uint32_t s = c.ToARGB();
    uint32_t sa = uint32_t(c.mAlpha);
    uint32_t* bits = GetBits();
    // The new alpha and weight depend only on the destination alpha here; the source's share of
    // each channel is the same for every pixel.
    const OverTable& table = GetOverTable();
    const uint8_t* newAlpha = table.mNewAlpha[sa];
    const uint8_t* weight = table.mWeight[sa];
    for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
        uint32_t* d = bits + size_t(y) * mWidth + r.mX;
        if (sa == 255) {
            std::fill(d, d + r.mWidth, s);
            continue;
        }
        // Over an opaque row the weight is the fill's alpha everywhere: one shared source term.
        uint32_t opaque = 0xFF;
        for (int x = 0; x < r.mWidth; ++x) opaque &= d[x] >> 24;
        if (opaque == 0xFF) {
            FillRowOntoOpaque(d, s, sa, r.mWidth);
            continue;
        }
        for (int x = 0; x < r.mWidth; ++x) {
            uint32_t p = d[x], da = p >> 24, w = weight[da], iw = 256 - w;
            uint32_t rb = ((((s & 0xFF00FF) * w) >> 8) & 0xFF00FF) + ((((p & 0xFF00FF) * iw) >> 8) & 0xFF00FF);
            uint32_t g = ((((s & 0xFF00) * w) >> 8) & 0xFF00) + ((((p & 0xFF00) * iw) >> 8) & 0xFF00);
            d[x] = (uint32_t(newAlpha[da]) << 24) | rb | g;
        }
    }
    BitsChanged();
}

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    int ix1 = TruncCoord(x1), iy1 = TruncCoord(y1), ix2 = TruncCoord(x2), iy2 = TruncCoord(y2);
    if (iy1 == iy2) {
        FillRect(Rect(std::min(ix1, ix2), iy1, std::abs(ix2 - ix1) + 1, 1), color, drawMode);
        return;
    }
    if (ix1 == ix2) {
        FillRect(Rect(ix1, std::min(iy1, iy2), 1, std::abs(iy2 - iy1) + 1), color, drawMode);
        return;
    }
    Color c = ClampColor(color);
    if (c.mAlpha == 0) return;
    uint32_t* bits = GetBits();
    uint32_t s = c.ToARGB();
    bool additive = drawMode == DRAWMODE_ADDITIVE;
    AddColor k(c);
    auto plot = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
        uint32_t* d = bits + size_t(y) * mWidth + x;
        if (additive) *d = AddChannels(*d, k.mR, k.mG, k.mB);
        else if (c.mAlpha == 255) *d = s;
        else *d = BlendOver(*d, s, uint32_t(c.mAlpha));
    };
    // Bresenham between the truncated end points.
    int dx = std::abs(ix2 - ix1), dy = -std::abs(iy2 - iy1);
    int sx = ix1 < ix2 ? 1 : -1, sy = iy1 < iy2 ? 1 : -1;
    int err = dx + dy;
    int x = ix1, y = iy1;
    for (;;) {
        plot(x, y);
        if (x == ix2 && y == iy2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    BitsChanged();
}

} // namespace Vexa
