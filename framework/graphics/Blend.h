#pragma once

// The per-pixel integer rules every software drawing path shares. Red and blue are computed together
// where the weight is the same for all channels: their products cannot carry into each other.

#include <array>
#include <cstdint>

#include "framework/graphics/Color.h"

namespace Vexa {

// min(i, 255) for i in 0..511: adding two channels through it never overflows.
inline constexpr std::array<uint8_t, 512> kSaturationTable = [] {
    std::array<uint8_t, 512> t{};
    for (int i = 0; i < 512; ++i) t[i] = uint8_t(i < 255 ? i : 255);
    return t;
}();

// Colour s with alpha sa (1..255) over d: the new alpha grows toward opaque and the colour is
// weighted by how much of the new alpha the source brings.
inline uint32_t BlendOver(uint32_t d, uint32_t s, uint32_t sa) {
    uint32_t da = d >> 24;
    uint32_t na = da + (255 - da) * sa / 255;
    uint32_t w = sa * 255 / na;
    uint32_t iw = 256 - w;
    uint32_t rb = ((((s & 0xFF00FF) * w) >> 8) & 0xFF00FF) + ((((d & 0xFF00FF) * iw) >> 8) & 0xFF00FF);
    uint32_t g = ((((s & 0xFF00) * w) >> 8) & 0xFF00) + ((((d & 0xFF00) * iw) >> 8) & 0xFF00);
    return (na << 24) | rb | g;
}

// The over rule's new alpha and colour weight for every (source alpha, destination alpha), so the
// per-pixel divisions become lookups with the same results.
struct OverTable {
    uint8_t mNewAlpha[256][256];
    uint8_t mWeight[256][256];
};
const OverTable& GetOverTable();

// BlendOver through the table: identical results.
inline uint32_t BlendOverFast(const OverTable& t, uint32_t d, uint32_t s, uint32_t sa) {
    uint32_t da = d >> 24;
    // Over an opaque pixel the new alpha stays 255 and the weight is the source alpha itself.
    uint32_t na = da == 255 ? 255 : t.mNewAlpha[sa][da];
    uint32_t w = da == 255 ? sa : t.mWeight[sa][da];
    uint32_t iw = 256 - w;
    uint32_t rb = ((((s & 0xFF00FF) * w) >> 8) & 0xFF00FF) + ((((d & 0xFF00FF) * iw) >> 8) & 0xFF00FF);
    uint32_t g = ((((s & 0xFF00) * w) >> 8) & 0xFF00) + ((((d & 0xFF00) * iw) >> 8) & 0xFF00);
    return (na << 24) | rb | g;
}

// Source pixel over an opaque destination; the result is opaque.
inline uint32_t BlendOntoOpaque(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t ia = 256 - a;
    uint32_t rb = ((((s & 0xFF00FF) * a) >> 8) & 0xFF00FF) + ((((d & 0xFF00FF) * ia) >> 8) & 0xFF00FF);
    uint32_t g = ((((s & 0xFF00) * a) >> 8) & 0xFF00) + ((((d & 0xFF00) * ia) >> 8) & 0xFF00);
    return 0xFF000000u | rb | g;
}

// Source pixel modulated by a colour (each channel scaled by colour / 256, alpha by colour alpha / 255).
inline uint32_t BlendModulated(uint32_t d, uint32_t s, const Color& c) {
    uint32_t o = uint32_t(c.mAlpha) * (s >> 24) / 255;
    if (o == 0) return d;
    uint32_t da = d >> 24;
    uint32_t na = da + (255 - da) * o / 255;
    uint32_t w = o * 255 / na;
    uint32_t iw = 256 - w;
    uint32_t r = ((((s >> 16) & 0xFF) * uint32_t(c.mRed) * w) >> 16) + ((((d >> 16) & 0xFF) * iw) >> 8);
    uint32_t g = ((((s >> 8) & 0xFF) * uint32_t(c.mGreen) * w) >> 16) + ((((d >> 8) & 0xFF) * iw) >> 8);
    uint32_t b = (((s & 0xFF) * uint32_t(c.mBlue) * w) >> 16) + (((d & 0xFF) * iw) >> 8);
    return (na << 24) | (r << 16) | (g << 8) | b;
}

// BlendModulated over an opaque pixel: the new alpha stays 255 and the weight is the effective alpha
// itself (x / 255 taken as (x + 1 + (x >> 8)) >> 8, exact for x up to 65535).
inline uint32_t BlendModulatedOntoOpaque(uint32_t d, uint32_t s, const Color& c) {
    uint32_t x = uint32_t(c.mAlpha) * (s >> 24), o = (x + 1 + (x >> 8)) >> 8, iw = 256 - o;
    uint32_t r = ((((s >> 16) & 0xFF) * uint32_t(c.mRed) * o) >> 16) + ((((d >> 16) & 0xFF) * iw) >> 8);
    uint32_t g = ((((s >> 8) & 0xFF) * uint32_t(c.mGreen) * o) >> 16) + ((((d >> 8) & 0xFF) * iw) >> 8);
    uint32_t b = (((s & 0xFF) * uint32_t(c.mBlue) * o) >> 16) + (((d & 0xFF) * iw) >> 8);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// BlendModulated with the effective alpha o = colour alpha * source alpha / 255 already known
// (looked up by the caller) and the table for the new alpha and weight.
inline uint32_t BlendModulatedFast(const OverTable& t, uint32_t d, uint32_t s, const Color& c, uint32_t o) {
    if (o == 0) return d;
    uint32_t da = d >> 24;
    uint32_t na = da == 255 ? 255 : t.mNewAlpha[o][da];
    uint32_t w = da == 255 ? o : t.mWeight[o][da];
    uint32_t iw = 256 - w;
    uint32_t r = ((((s >> 16) & 0xFF) * uint32_t(c.mRed) * w) >> 16) + ((((d >> 16) & 0xFF) * iw) >> 8);
    uint32_t g = ((((s >> 8) & 0xFF) * uint32_t(c.mGreen) * w) >> 16) + ((((d >> 8) & 0xFF) * iw) >> 8);
    uint32_t b = (((s & 0xFF) * uint32_t(c.mBlue) * w) >> 16) + (((d & 0xFF) * iw) >> 8);
    return (na << 24) | (r << 16) | (g << 8) | b;
}

// Additive drawing keeps the destination alpha and saturates each channel: the saturation table's
// value, computed as a minimum so that rows of pixels can be done several at a time.
inline uint32_t Saturate(uint32_t v) { return v < 255 ? v : 255; }
inline uint32_t AddChannels(uint32_t d, uint32_t ar, uint32_t ag, uint32_t ab) {
    return (d & 0xFF000000u) | (Saturate(((d >> 16) & 0xFF) + ar) << 16) | (Saturate(((d >> 8) & 0xFF) + ag) << 8) |
           Saturate((d & 0xFF) + ab);
}

// Additive source pixel with opaque white: weighted by its alpha when the source has any.
inline uint32_t AddPixel(uint32_t d, uint32_t s, bool useAlpha) {
    if (!useAlpha) return AddChannels(d, (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF);
    uint32_t a = s >> 24;
    return AddChannels(d, (((s >> 16) & 0xFF) * a) >> 8, (((s >> 8) & 0xFF) * a) >> 8, ((s & 0xFF) * a) >> 8);
}

// Per-channel multipliers colour_c * colour alpha / 255 of additive drawing with a colour.
struct AddColor {
    uint32_t mR, mG, mB;
    explicit AddColor(const Color& c)
        : mR(uint32_t(c.mRed) * uint32_t(c.mAlpha) / 255), mG(uint32_t(c.mGreen) * uint32_t(c.mAlpha) / 255),
          mB(uint32_t(c.mBlue) * uint32_t(c.mAlpha) / 255) {}
};

// Additive source pixel under a colour: scaled by the colour multiplier, then by the source alpha.
inline uint32_t AddPixelColored(uint32_t d, uint32_t s, const AddColor& k) {
    uint32_t a = s >> 24;
    uint32_t r = ((((s >> 16) & 0xFF) * k.mR >> 8) * a) >> 8;
    uint32_t g = ((((s >> 8) & 0xFF) * k.mG >> 8) * a) >> 8;
    uint32_t b = (((s & 0xFF) * k.mB >> 8) * a) >> 8;
    return AddChannels(d, r, g, b);
}

} // namespace Vexa
