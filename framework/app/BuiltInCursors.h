#pragma once

#include <cstdint>

namespace Vexa {

constexpr int kCursorSize = 32;

// A 32 x 32 two-colour cursor in the form the platform takes: one bit per pixel, rows of 4 bytes,
// the leftmost pixel in the highest bit. A pixel whose mask bit is set is black when its data bit is
// set and white when not; a pixel without its mask bit is transparent.
struct CursorMasks {
    uint8_t mData[kCursorSize * kCursorSize / 8] = {};
    uint8_t mMask[kCursorSize * kCursorSize / 8] = {};
    int mHotX = 0;
    int mHotY = 0;
};

// The pointing hand shown over things that can be clicked; its hot spot (11, 4) is the fingertip.
CursorMasks HandCursorMasks();
// The closed hand shown while something is dragged; hot spot (15, 10).
CursorMasks DraggingHandCursorMasks();

} // namespace Vexa
