#pragma once

#include <cstdint>

namespace Vexa {

// The display's pixel layout, in which native (premultiplied) alpha data is packed.
struct PixelFormat {
    int mBitsPerPixel = 32;
    uint32_t mRedMask = 0xFF0000;
    uint32_t mGreenMask = 0x00FF00;
    uint32_t mBlueMask = 0x0000FF;
    int mRedBits = 8, mGreenBits = 8, mBlueBits = 8;
    int mRedShift = 16, mGreenShift = 8, mBlueShift = 0;

    static PixelFormat FromMasks(int bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue);
    static PixelFormat ARGB8888() { return PixelFormat(); }
    static PixelFormat RGB565() { return FromMasks(16, 0xF800, 0x07E0, 0x001F); }

    // A straight ARGB pixel premultiplied by its alpha and packed in this format; alpha stays in 31..24.
    uint32_t ToNative(uint32_t argb) const;
    // Back to straight ARGB, dividing each channel by (alpha + 1) / 256.
    uint32_t FromNative(uint32_t native) const;
    bool operator==(const PixelFormat&) const = default;
};

} // namespace Vexa
