/*
 * Routes each drawing call to the display's 3D target when the display has one for this image.
 * Otherwise the call goes to MemoryImage's software code or, for the two mirrored blits, to the
 * code here. GetBits first asks the 3D target to sync the screen bits, so pixels read in software
 * follow what was drawn in 3D. BltMirror paints pixel by pixel, and StretchBltMirror stretches a
 * flipped copy of the source.
 */
#include "framework/graphics/DDImage.h"

#include <vector>

#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/graphics/display/D3DInterface.h"
#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

DDImage::DDImage(NativeDisplay* display) : mDisplay(display) {}

DDImage::DDImage(NativeDisplay* display, VexaAppBase* app) : MemoryImage(app), mDisplay(display) {}

// Without a display there is no 3D target, and every call takes the software path.
D3DInterface* DDImage::Active3D() const { return mDisplay ? mDisplay->Get3DTarget(this) : nullptr; }

uint32_t* DDImage::GetBits() {
    if (D3DInterface* d3d = Active3D()) d3d->SyncScreenBits();
    return MemoryImage::GetBits();
}

bool DDImage::PolyFill(const float* xy, int count, const Rect& clip, const Color& color, int drawMode, int tx, int ty,
                       bool convex) {
    if (D3DInterface* d3d = Active3D()) return d3d->PolyFill(xy, count, clip, color, drawMode, tx, ty, convex);
    return MemoryImage::PolyFill(xy, count, clip, color, drawMode, tx, ty, convex);
}

void DDImage::FillRect(const Rect& rect, const Color& color, int drawMode) {
    if (D3DInterface* d3d = Active3D()) return d3d->FillRect(rect, color, drawMode);
    MemoryImage::FillRect(rect, color, drawMode);
}

void DDImage::ClearRect(const Rect& rect) {
    if (D3DInterface* d3d = Active3D()) return d3d->ClearRect(rect);
    MemoryImage::ClearRect(rect);
}

void DDImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    if (D3DInterface* d3d = Active3D()) return d3d->DrawLine(x1, y1, x2, y2, color, drawMode);
    MemoryImage::DrawLine(x1, y1, x2, y2, color, drawMode);
}

void DDImage::FillSpans(const Span* spans, int count, const Color& color, int drawMode) {
    if (D3DInterface* d3d = Active3D()) return d3d->FillSpans(spans, count, color, drawMode);
    MemoryImage::FillSpans(spans, count, color, drawMode);
}

void DDImage::Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    // Sources that are not MemoryImages reach the 3D side as null. The last argument is false here
    // and true in BltMirror.
    if (D3DInterface* d3d = Active3D())
        return d3d->Blt(dynamic_cast<MemoryImage*>(src), x, y, srcRect, color, drawMode, false);
    MemoryImage::Blt(src, x, y, srcRect, color, drawMode);
}

void DDImage::BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                   int drawMode) {
    // On the 3D side, BltF is a rotated blit with angle 0 about (0, 0).
    if (D3DInterface* d3d = Active3D())
        return d3d->BltRotated(dynamic_cast<MemoryImage*>(src), x, y, srcRect, clip, color, drawMode, 0.0, 0.0f, 0.0f);
    MemoryImage::BltF(src, x, y, srcRect, clip, color, drawMode);
}

void DDImage::BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                         int drawMode, double angle, float centerX, float centerY) {
    if (D3DInterface* d3d = Active3D())
        return d3d->BltRotated(dynamic_cast<MemoryImage*>(src), x, y, srcRect, clip, color, drawMode, angle, centerX,
                               centerY);
    MemoryImage::BltRotated(src, x, y, srcRect, clip, color, drawMode, angle, centerX, centerY);
}

void DDImage::StretchBlt(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                         int drawMode, bool fast) {
    if (D3DInterface* d3d = Active3D())
        return d3d->StretchBlt(dynamic_cast<MemoryImage*>(src), destRect, srcRect, clip, color, drawMode, fast, false);
    MemoryImage::StretchBlt(src, destRect, srcRect, clip, color, drawMode, fast);
}

void DDImage::BltMatrix(Image* src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                        int drawMode, const Rect& srcRect, bool blend) {
    if (D3DInterface* d3d = Active3D())
        return d3d->BltMatrix(dynamic_cast<MemoryImage*>(src), x, y, matrix, clip, color, drawMode, srcRect, blend);
    MemoryImage::BltMatrix(src, x, y, matrix, clip, color, drawMode, srcRect, blend);
}

void DDImage::BltTriangles(Image* src, const TexturedTriangle* tris, int count, const Rect& clip, const Color& color,
                           int drawMode, float tx, float ty, bool blend) {
    if (D3DInterface* d3d = Active3D())
        return d3d->BltTriangles(dynamic_cast<MemoryImage*>(src), tris, count, clip, color, drawMode, tx, ty, blend);
    MemoryImage::BltTriangles(src, tris, count, clip, color, drawMode, tx, ty, blend);
}

// Destination column x + i shows source column (right edge - 1 - i); same blending rules as Blt.
void DDImage::BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    if (D3DInterface* d3d = Active3D())
        return d3d->Blt(dynamic_cast<MemoryImage*>(image), x, y, srcRect, color, drawMode, true);
    auto* src = dynamic_cast<MemoryImage*>(image);
    // Drawing an image onto itself is skipped, since a mirrored copy within one buffer would read
    // pixels it has already written.
    if (!src || src == this) return;
    Rect sr = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (sr.IsEmpty()) return;
    // Keep the destination column of each surviving source column: mirroring swaps the sides.
    x += (srcRect.mX + srcRect.mWidth) - (sr.mX + sr.mWidth);
    // Rows are not flipped, so a cut at the top moves y down by the number of rows cut.
    y += sr.mY - srcRect.mY;
    Rect d = Rect(x, y, sr.mWidth, sr.mHeight).Intersection(Rect(0, 0, mWidth, mHeight));
    if (d.IsEmpty()) return;
    // If the destination clip cut d.mX - x columns at the left, drawing starts that many columns
    // in from sr's right edge, and each further destination column steps one source column to the
    // left.
    int right = sr.mX + sr.mWidth - 1 - (d.mX - x);  // source column drawn at d.mX
    int top = sr.mY + (d.mY - y);
    uint32_t* bits = GetBits();
    // The source bits are committed before SourcePixels reads them.
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans);
    SourcePixels pixels(src);
    for (int row = 0; row < d.mHeight; ++row) {
        uint32_t* out = bits + size_t(d.mY + row) * mWidth + d.mX;
        for (int i = 0; i < d.mWidth; ++i) painter.Put(out + i, pixels.At(right - i, top + row));
    }
    // Called once after all rows are written.
    BitsChanged();
}

void DDImage::StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                               const Color& color, int drawMode, bool fast) {
    if (D3DInterface* d3d = Active3D())
        return d3d->StretchBlt(dynamic_cast<MemoryImage*>(image), destRect, srcRect, clip, color, drawMode, fast, true);
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this) return;
    Rect sr = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    // Only a srcRect lying wholly inside the source image is drawn; any part outside makes the
    // call draw nothing.
    if (sr.IsEmpty() || !(sr == srcRect)) return;
    // Stretch a flipped copy of the source rect.
    std::vector<uint32_t> flipped(size_t(sr.mWidth) * sr.mHeight);
    SourcePixels pixels(src);
    for (int y = 0; y < sr.mHeight; ++y)
        for (int x = 0; x < sr.mWidth; ++x)
            flipped[size_t(y) * sr.mWidth + x] = pixels.At(sr.mX + sr.mWidth - 1 - x, sr.mY + y);
    MemoryImage tmp(nullptr);
    tmp.SetBits(flipped.data(), sr.mWidth, sr.mHeight, true);
    // This goes through this image's own StretchBlt, which with no 3D target (checked above)
    // reaches MemoryImage::StretchBlt. flipped and tmp stay alive until it returns.
    StretchBlt(&tmp, destRect, Rect(0, 0, sr.mWidth, sr.mHeight), clip, color, drawMode, fast);
}

} // namespace Vexa
