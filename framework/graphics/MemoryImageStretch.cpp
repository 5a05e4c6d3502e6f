/*
 * StretchBlt scales a source rect onto a destination rect, clipped to the clip rect and both
 * images, and always blends in normal mode whatever the draw mode says. With fast set it takes the
 * nearest source pixel and draws only when the colour is white. Otherwise it builds one filter per
 * axis over just the visible span, clamped to the part of the source that exists, and FilteredRows
 * turns them into filtered rows. Each row is blended over the destination, by an AVX2 routine when
 * the colour is white and the CPU has AVX2, else per pixel with the colour modulating. BitsChanged
 * runs after either path.
 */
#include "framework/graphics/AxisFilter.h"
#include "framework/graphics/Blend.h"
#include "framework/graphics/CpuDispatch.h"
#include "framework/graphics/FilteredRows.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/OverRow.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

void MemoryImage::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                             const Color& color, int /*drawMode*/, bool fast) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    // An empty rect returns here, which also keeps the step divisions below from dividing by zero.
    if (!src || src == this || destRect.IsEmpty() || srcRect.IsEmpty()) return;
    Rect srcBounds = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (srcBounds.IsEmpty()) return;
    Rect vis = destRect.Intersection(clip).Intersection(Rect(0, 0, mWidth, mHeight));
    if (vis.IsEmpty()) return;
    Color c = ClampColor(color);
    uint32_t* dbits = GetBits();
    SourcePixels pixels(src);
    const OverTable& over = GetOverTable();

    if (fast) {
        // Nearest pixel; only drawn without a colour.
        if (!c.IsWhite()) return;
        // Example: a source width of 100 drawn 50 wide gives a step of 2, so destination column
        // destRect.mX + 3 reads source column srcRect.mX + 6; int() truncates toward zero.
        double stepX = double(srcRect.mWidth) / destRect.mWidth;
        double stepY = double(srcRect.mHeight) / destRect.mHeight;
        for (int py = vis.mY; py < vis.mY + vis.mHeight; ++py) {
            int sy = int(srcRect.mY + (py - destRect.mY) * stepY);
            // Where srcRect hangs past the source image, the samples it would take leave the
            // destination untouched.
            if (sy < srcBounds.mY || sy >= srcBounds.mY + srcBounds.mHeight) continue;
            uint32_t* d = dbits + size_t(py) * mWidth;
            for (int px = vis.mX; px < vis.mX + vis.mWidth; ++px) {
                int sx = int(srcRect.mX + (px - destRect.mX) * stepX);
                if (sx < srcBounds.mX || sx >= srcBounds.mX + srcBounds.mWidth) continue;
                uint32_t s = pixels.At(sx, sy);
                if (s >> 24) d[px] = BlendOverFast(over, d[px], s, s >> 24);
            }
        }
        BitsChanged();
        return;
    }

    // Offsets of the visible area inside destRect; the filters cover only these columns and rows
    // and never read past the last index of srcBounds.
    int x0 = vis.mX - destRect.mX, y0 = vis.mY - destRect.mY;
    AxisFilter fx = BuildAxis(srcRect.mX, srcRect.mWidth, destRect.mWidth, x0, x0 + vis.mWidth, srcBounds.mX,
                              srcBounds.mX + srcBounds.mWidth - 1);
    AxisFilter fy = BuildAxis(srcRect.mY, srcRect.mHeight, destRect.mHeight, y0, y0 + vis.mHeight, srcBounds.mY,
                              srcBounds.mY + srcBounds.mHeight - 1);
    const bool avx2 = CpuHasAvx2();
    FilteredRows rows(pixels, srcBounds.mX, srcBounds.mWidth, fx, fy, avx2);
    const bool white = c.IsWhite();
    const int w = vis.mWidth;
    for (int i = 0; i < vis.mHeight; ++i) {
        const uint32_t* s = rows.Row(i);
        uint32_t* d = dbits + size_t(vis.mY + i) * mWidth + vis.mX;
        // The AVX2 row routine takes no colour, so a coloured stretch always goes through the
        // per-pixel loop.
        if (white && avx2) {
            OverRowAvx2(d, s, w);
            continue;
        }
        for (int j = 0; j < w; ++j) {
            uint32_t a = s[j] >> 24;
            if (a == 0) continue;
            // The colour's alpha is scaled by the sample's: a colour alpha of 128 over a sample
            // alpha of 128 gives 128 * 128 / 255 = 64.
            d[j] = white ? BlendOverFast(over, d[j], s[j], a)
                         : BlendModulatedFast(over, d[j], s[j], c, uint32_t(c.mAlpha) * a / 255);
        }
    }
    BitsChanged();
}

} // namespace Vexa
