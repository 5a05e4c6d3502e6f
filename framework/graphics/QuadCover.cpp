/*
 * Answers three questions used before drawing: whether a matrix-drawn source rect covers a
 * destination area, and whether a source rect's pixels are all equal or all opaque.
 * MatrixQuadCovers turns down every matrix that fails its entry test before it computes any
 * corners. UniformPixels and OpaquePixels first require the rect to lie within the image, then
 * read pixels through SourcePixels under a pixel budget.
 */
#include "framework/graphics/QuadCover.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

bool MatrixQuadCovers(const Matrix3& matrix, float x, float y, const Rect& srcRect, const Rect& area) {
    const auto& m = matrix.m;
    // These four entries must be 0 and m[2][2] must be 1; any other matrix gives false.
    if (m[0][1] != 0 || m[1][0] != 0 || m[2][0] != 0 || m[2][1] != 0 || m[2][2] != 1) return false;
    if (area.IsEmpty() || srcRect.IsEmpty()) return false;
    // The corners as matrix drawing computes them, in floats.
    const float w = float(srcRect.mWidth), h = float(srcRect.mHeight);
    float x0, y0, x1, y1;
    matrix.Apply(-w / 2, -h / 2, x0, y0);
    matrix.Apply(w / 2, h / 2, x1, y1);
    // min and max keep the edges ordered when a negative scale swaps the corners.
    const double left = std::min(x0, x1) + x - 0.5f, right = std::max(x0, x1) + x - 0.5f;
    const double top = std::min(y0, y1) + y - 0.5f, bottom = std::max(y0, y1) + y - 0.5f;
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return false;
    // For an area at x = 10 and 2 pixels wide, left must be at most 9.5 and right at least 11.5.
    return left <= area.mX - 0.5 && right >= area.mX + area.mWidth - 0.5 && top <= area.mY - 0.5 &&
           bottom >= area.mY + area.mHeight - 0.5;
}

namespace {

bool Inside(MemoryImage* src, const Rect& r) {
    return !r.IsEmpty() && r.mX >= 0 && r.mY >= 0 && r.mX + r.mWidth <= src->mWidth &&
           r.mY + r.mHeight <= src->mHeight;
}

} // namespace

bool UniformPixels(MemoryImage* src, const Rect& r, uint32_t& value, int maxPixels) {
    // The 64-bit product keeps a huge rect from overflowing the budget test.
    if (!src || !Inside(src, r) || int64_t(r.mWidth) * r.mHeight > maxPixels) return false;
    SourcePixels pixels(src);
    value = pixels.At(r.mX, r.mY);
    for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        for (int x = r.mX; x < r.mX + r.mWidth; ++x)
            if (pixels.At(x, y) != value) return false;
    return true;
}

bool OpaquePixels(MemoryImage* src, const Rect& r, int maxPixels) {
    if (!src || !Inside(src, r)) return false;
    src->CommitBits();
    // An image that reports neither transparency nor alpha answers true for any rect size, ahead
    // of the budget.
    if (!src->mHasTrans && !src->mHasAlpha) return true;
    if (int64_t(r.mWidth) * r.mHeight > maxPixels) return false;
    SourcePixels pixels(src);
    for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        for (int x = r.mX; x < r.mX + r.mWidth; ++x)
            if ((pixels.At(x, y) >> 24) != 255) return false;
    return true;
}

} // namespace Vexa
