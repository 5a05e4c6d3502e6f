#pragma once

#include <cstdint>

#include "framework/graphics/Blend.h"
#include "framework/graphics/Color.h"

namespace Vexa {

class MemoryImage;

// Chooses, once per drawing call, which blending rule each drawn pixel goes through: the colour and
// draw mode of the call, and whether the destination keeps an alpha channel.
class PixelPainter {
public:
    enum Rule { kOntoOpaque, kOver, kModulated, kAdd, kAddAlpha, kAddColored };

    // sourceHasAlpha: whether additive white drawing must weight the source by its alpha.
    // destAlphaUnlessForced: keep the destination's alpha channel unless the image was forced to
    // neither transparency nor alpha (the triangle rasterizer's rule), instead of judging it by its pixels.
    PixelPainter(MemoryImage* dest, const Color& color, int drawMode, bool sourceHasAlpha,
                 bool destAlphaUnlessForced = false);

    Rule GetRule() const { return mRule; }

    void Put(uint32_t* d, uint32_t s) const {
        switch (mRule) {
        case kOntoOpaque: {
            uint32_t a = s >> 24;
            if (a == 255) *d = s;
            else if (a != 0) *d = BlendOntoOpaque(*d, s, a);
            break;
        }
        case kOver: {
            uint32_t a = s >> 24;
            if (a != 0) *d = BlendOverFast(mOver, *d, s, a);
            break;
        }
        case kModulated: *d = BlendModulatedFast(mOver, *d, s, mColor, EffectiveAlpha(s >> 24)); break;
        case kAdd: *d = AddPixel(*d, s, false); break;
        case kAddAlpha: *d = AddPixel(*d, s, true); break;
        case kAddColored: *d = AddPixelColored(*d, s, mAddColor); break;
        }
    }

    // A row of n source pixels onto n destination pixels; the rule is chosen once for the row.
    void PutRow(uint32_t* d, const uint32_t* s, int n) const;

private:
    // colour alpha * source alpha / 255, as (x + 1 + x / 256) / 256, exact for x up to 65535.
    uint32_t EffectiveAlpha(uint32_t sourceAlpha) const {
        const uint32_t x = uint32_t(mColor.mAlpha) * sourceAlpha;
        return (x + 1 + (x >> 8)) >> 8;
    }

    void PutRowBody(uint32_t* d, const uint32_t* s, int n) const;
    void PutRowAvx2(uint32_t* d, const uint32_t* s, int n) const;
    void PutRowPlain(uint32_t* d, const uint32_t* s, int n) const;

    Rule mRule;
    Color mColor;
    AddColor mAddColor;
    const OverTable& mOver;
};

// Blended source pixels (alpha 1..254) over opaque destination pixels.
void BlendRowOntoOpaque(uint32_t* d, const uint32_t* s, int n);
// A colour with alpha sa (1..254) over a row of opaque pixels.
void FillRowOntoOpaque(uint32_t* d, uint32_t color, uint32_t sa, int n);

// Colour channels limited to 0..255 before they meet the integer rules.
Color ClampColor(const Color& c);

} // namespace Vexa
