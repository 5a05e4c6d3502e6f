/*
 * Keeps a copy of the last picture sent to the display and works out which rectangle to send next.
 * Update either marks the whole picture, for a new size, after Forget() or after a second, or asks
 * ChangedRect for the changed span. It then copies only that span into the copy.
 */
#include "framework/platform/PresentedCopy.h"

#include <cstring>

namespace Vexa {

PixelSpan PresentedCopy::Update(const uint32_t* pixels, int pitch, int width, int height, uint32_t nowMs) {
    if (!pixels || width <= 0 || height <= 0 || pitch < width) return {};
    // nowMs - mLastFull is unsigned, so the one-second test still holds when the millisecond
    // counter wraps around.
    const bool full = !mValid || width != mWidth || height != mHeight || nowMs - mLastFull >= 1000;
    if (full) {
        mPixels.resize(size_t(width) * size_t(height));
        mWidth = width;
        mHeight = height;
        mValid = true;
        mLastFull = nowMs;
    }
    const PixelSpan r = full ? PixelSpan{0, 0, width, height}
                             : ChangedRect(pixels, pitch, mPixels.data(), width, width, height);
    // An empty span copies no rows, so the copy stays as it was.
    for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        std::memcpy(mPixels.data() + size_t(y) * width + r.mX, pixels + size_t(y) * pitch + r.mX,
                    size_t(r.mWidth) * sizeof(uint32_t));
    return r;
}

} // namespace Vexa
