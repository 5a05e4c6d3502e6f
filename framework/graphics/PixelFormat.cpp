/*
 * Builds pixel layouts from channel masks and converts single pixels between straight ARGB and a
 * layout's premultiplied packing. FromMasks derives each channel's shift and width from its mask.
 * ToNative and FromNative pass every colour channel through one pack or unpack helper, and the
 * alpha byte stays in bits 31..24 both ways.
 */
#include "framework/graphics/PixelFormat.h"

#include <bit>

namespace Vexa {

PixelFormat PixelFormat::FromMasks(int bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue) {
    PixelFormat f;
    f.mBitsPerPixel = bitsPerPixel;
    f.mRedMask = red;
    f.mGreenMask = green;
    f.mBlueMask = blue;
    // An empty mask gets shift 0 and, through popcount, 0 bits.
    f.mRedShift = red ? std::countr_zero(red) : 0;
    f.mGreenShift = green ? std::countr_zero(green) : 0;
    f.mBlueShift = blue ? std::countr_zero(blue) : 0;
    f.mRedBits = std::popcount(red);
    f.mGreenBits = std::popcount(green);
    f.mBlueBits = std::popcount(blue);
    return f;
}

namespace {

uint32_t PackChannel(uint32_t c, uint32_t a, int bits, int shift, uint32_t mask) {
    // Premultiplies by (a + 1) / 256, then drops low bits for narrow channels: c = 200 and a = 127
    // give 100, and a 5-bit channel keeps 100 >> 3 = 12.
    uint32_t p = (c * (a + 1)) >> 8;
    if (bits < 8) p >>= (8 - bits);
    return (p << shift) & mask;
}

uint32_t UnpackChannel(uint32_t native, uint32_t a, int bits, int shift, uint32_t mask) {
    uint32_t v = (native & mask) >> shift;
    if (bits < 8) v <<= (8 - bits);
    // Reverses the pack: 12 << 3 = 96, and 96 * 256 / 128 = 192. With alpha 0 and a nonzero
    // channel the quotient can pass 255, hence the clamp.
    uint32_t c = v * 256 / (a + 1);
    return c > 255 ? 255 : c;
}

} // namespace

uint32_t PixelFormat::ToNative(uint32_t argb) const {
    uint32_t a = argb >> 24;
    return (argb & 0xFF000000u) | PackChannel((argb >> 16) & 0xFF, a, mRedBits, mRedShift, mRedMask) |
           PackChannel((argb >> 8) & 0xFF, a, mGreenBits, mGreenShift, mGreenMask) |
           PackChannel(argb & 0xFF, a, mBlueBits, mBlueShift, mBlueMask);
}

uint32_t PixelFormat::FromNative(uint32_t native) const {
    uint32_t a = native >> 24;
    return (native & 0xFF000000u) | (UnpackChannel(native, a, mRedBits, mRedShift, mRedMask) << 16) |
           (UnpackChannel(native, a, mGreenBits, mGreenShift, mGreenMask) << 8) |
           UnpackChannel(native, a, mBlueBits, mBlueShift, mBlueMask);
}

} // namespace Vexa
