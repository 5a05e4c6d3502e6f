#pragma once

#include <cstdint>

namespace Vexa {

// A colour as four integer channels 0..255; packed as ARGB when it meets pixels.
struct Color {
    int32_t mRed = 0;
    int32_t mGreen = 0;
    int32_t mBlue = 0;
    int32_t mAlpha = 255;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a = 255) : mRed(r), mGreen(g), mBlue(b), mAlpha(a) {}

    static constexpr Color White() { return Color(255, 255, 255, 255); }
    static constexpr Color Black() { return Color(0, 0, 0, 255); }
    static constexpr Color FromARGB(uint32_t p) {
        return Color(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24));
    }

    constexpr uint32_t ToARGB() const {
        return (uint32_t(mAlpha & 0xFF) << 24) | (uint32_t(mRed & 0xFF) << 16) | (uint32_t(mGreen & 0xFF) << 8) |
               uint32_t(mBlue & 0xFF);
    }
    // Opaque white draws without modulation.
    constexpr bool IsWhite() const { return mRed == 255 && mGreen == 255 && mBlue == 255 && mAlpha == 255; }
    constexpr bool operator==(const Color&) const = default;
};

// Draw modes; any other value is ignored by the operations that take one.
enum DrawMode : int { DRAWMODE_NORMAL = 0, DRAWMODE_ADDITIVE = 1 };

} // namespace Vexa
