/*
 * Implements the probe's three checks. Each check can only set mCovered, so once any request
 * covers the area, the answer stays yes for every later request.
 */
#include "framework/graphics/CoverProbe.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/QuadCover.h"

namespace Vexa {

namespace {

// Containment with inclusive edges, so equal rects count as held.
bool Holds(const Rect& outer, const Rect& inner) {
    return outer.mX <= inner.mX && outer.mY <= inner.mY && outer.mX + outer.mWidth >= inner.mX + inner.mWidth &&
           outer.mY + outer.mHeight >= inner.mY + inner.mHeight;
}

} // namespace

CoverProbe::CoverProbe(int width, int height, const Rect& area) : mArea(area) {
    mWidth = width;
    mHeight = height;
}

// A software fill overwrites at alpha 255 whatever the mode says.
void CoverProbe::FillRect(const Rect& rect, const Color& color, int /*drawMode*/) {
    if (color.mAlpha >= 255 && Holds(rect, mArea)) mCovered = true;
}

void CoverProbe::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || drawMode != DRAWMODE_NORMAL || color.mAlpha < 255) return;
    // The destination rect takes srcRect's size unclipped, and every pixel read from srcRect must
    // be opaque.
    if (Holds(Rect(x, y, srcRect.mWidth, srcRect.mHeight), mArea) && OpaquePixels(src, srcRect)) mCovered = true;
}

void CoverProbe::BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clip,
                           const Color& color, int drawMode, const Rect& srcRect, bool /*blend*/) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    // The clip must hold the area, since anything the clip cuts off leaves pixels unpainted.
    if (!src || drawMode != DRAWMODE_NORMAL || color.mAlpha < 255 || !Holds(clip, mArea)) return;
    // The texels sampled all come from the part of the source rect inside the image.
    const Rect limit = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    // Both must hold: the transformed quad encloses the area, and every texel it can sample is
    // opaque.
    if (MatrixQuadCovers(matrix, x, y, srcRect, mArea) && OpaquePixels(src, limit)) mCovered = true;
}

} // namespace Vexa
