/*
 * Blends a cursor picture over a frame while saving the frame pixels it covers, and copies those
 * pixels back later. Draw and Restore share mSavedRect and mSaved. Restore must therefore run
 * before the next Draw, which clears the saved pixels first. It must also get a frame of the same
 * width, so the rows land where they were read.
 */
#include "framework/graphics/display/CursorOverlay.h"

#include <algorithm>

namespace Vexa {

void CursorOverlay::Draw(uint32_t* frame, int frameWidth, int frameHeight, const uint32_t* cursor, int width,
                         int height, int x, int y) {
    mSaved.clear();
    if (!frame || !cursor || width <= 0 || height <= 0) return;
    // In 64 bits: a place far off the frame must not wrap round onto it.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + width, frameWidth);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + height, frameHeight);
    if (x0 >= x1 || y0 >= y1) return;
    // The saved rectangle is the clipped part: a 32-wide cursor at x -10 keeps x 0 and width 22.
    mSavedRect = Rect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
    mSaved.reserve(static_cast<size_t>(mSavedRect.mWidth) * mSavedRect.mHeight);
    for (long long row = y0; row < y1; ++row) {
        uint32_t* dst = frame + static_cast<size_t>(row) * frameWidth;
        mSaved.insert(mSaved.end(), dst + x0, dst + x1);
        const uint32_t* src = cursor + static_cast<size_t>(row - y) * width;
        for (long long col = x0; col < x1; ++col) {
            const uint32_t s = src[col - x];
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            const uint32_t d = dst[col];
            // Rounded straight-alpha mix: sc 255 over dc 0 with a 128 gives (32640 + 127) / 255 =
            // 128.
            auto mix = [a](uint32_t sc, uint32_t dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
            const uint32_t r = mix((s >> 16) & 0xFF, (d >> 16) & 0xFF);
            const uint32_t g = mix((s >> 8) & 0xFF, (d >> 8) & 0xFF);
            const uint32_t b = mix(s & 0xFF, d & 0xFF);
            // Written opaque, whatever alpha the frame pixel had.
            dst[col] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
}

void CursorOverlay::Restore(uint32_t* frame, int frameWidth) {
    if (mSaved.empty() || !frame) return;
    const uint32_t* saved = mSaved.data();
    for (int row = mSavedRect.mY; row < mSavedRect.mY + mSavedRect.mHeight; ++row) {
        std::copy(saved, saved + mSavedRect.mWidth, frame + static_cast<size_t>(row) * frameWidth + mSavedRect.mX);
        saved += mSavedRect.mWidth;
    }
    mSaved.clear();
}

} // namespace Vexa
