/*
 * Integer rectangle from an origin and a size, with intersection, emptiness and point containment.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Vexa {

struct Rect {
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;

    constexpr Rect() = default;
    constexpr Rect(int x, int y, int w, int h) : mX(x), mY(y), mWidth(w), mHeight(h) {}

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    constexpr Rect Intersection(const Rect& o) const {
        // Edges are computed in 64 bits, so adding position and size cannot overflow near the
        // int32 limits.
        int64_t x1 = std::max<int64_t>(mX, o.mX);
        int64_t y1 = std::max<int64_t>(mY, o.mY);
        int64_t x2 = std::min<int64_t>(int64_t(mX) + mWidth, int64_t(o.mX) + o.mWidth);
        int64_t y2 = std::min<int64_t>(int64_t(mY) + mHeight, int64_t(o.mY) + o.mHeight);
        // With no overlap the result keeps the larger origin and has zero size.
        if (x2 <= x1 || y2 <= y1) return Rect(int(x1), int(y1), 0, 0);
        return Rect(int(x1), int(y1), int(x2 - x1), int(y2 - y1));
    }
    constexpr bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
    constexpr bool Contains(int x, int y) const {
        // Half-open: the right and bottom edges are outside.
        return x >= mX && y >= mY && x < mX + mWidth && y < mY + mHeight;
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Vexa
