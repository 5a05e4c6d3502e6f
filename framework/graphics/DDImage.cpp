#include "framework/graphics/DDImage.h"

#include <vector>

#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

DDImage::DDImage(NativeDisplay* display) : mDisplay(display) {}

DDImage::DDImage(NativeDisplay* display, VexaAppBase* app) : MemoryImage(app), mDisplay(display) {}

// Destination column x + i shows source column (right edge - 1 - i); same blending rules as Blt.
void DDImage::BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this) return;
    Rect sr = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (sr.IsEmpty()) return;
    // Keep the destination column of each surviving source column: mirroring swaps the sides.
    x += (srcRect.mX + srcRect.mWidth) - (sr.mX + sr.mWidth);
    y += sr.mY - srcRect.mY;
    Rect d = Rect(x, y, sr.mWidth, sr.mHeight).Intersection(Rect(0, 0, mWidth, mHeight));
    if (d.IsEmpty()) return;
    int right = sr.mX + sr.mWidth - 1 - (d.mX - x);  // source column drawn at d.mX
    int top = sr.mY + (d.mY - y);
    uint32_t* bits = GetBits();
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans);
    SourcePixels pixels(src);
    for (int row = 0; row < d.mHeight; ++row) {
        uint32_t* out = bits + size_t(d.mY + row) * mWidth + d.mX;
        for (int i = 0; i < d.mWidth; ++i) painter.Put(out + i, pixels.At(right - i, top + row));
    }
    BitsChanged();
}

void DDImage::StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                               const Color& color, int drawMode, bool fast) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this) return;
    Rect sr = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (sr.IsEmpty() || !(sr == srcRect)) return;
    // Stretch a flipped copy of the source rect.
    std::vector<uint32_t> flipped(size_t(sr.mWidth) * sr.mHeight);
    SourcePixels pixels(src);
    for (int y = 0; y < sr.mHeight; ++y)
        for (int x = 0; x < sr.mWidth; ++x)
            flipped[size_t(y) * sr.mWidth + x] = pixels.At(sr.mX + sr.mWidth - 1 - x, sr.mY + y);
    MemoryImage tmp(nullptr);
    tmp.SetBits(flipped.data(), sr.mWidth, sr.mHeight, true);
    StretchBlt(&tmp, destRect, Rect(0, 0, sr.mWidth, sr.mHeight), clip, color, drawMode, fast);
}

} // namespace Vexa
