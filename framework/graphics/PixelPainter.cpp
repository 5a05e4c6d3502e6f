#include "framework/graphics/PixelPainter.h"

#include <algorithm>

#include "framework/graphics/MemoryImage.h"

namespace Vexa {

Color ClampColor(const Color& c) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return Color(clamp(c.mRed), clamp(c.mGreen), clamp(c.mBlue), clamp(c.mAlpha));
}

PixelPainter::PixelPainter(MemoryImage* dest, const Color& color, int drawMode, bool sourceHasAlpha,
                           bool destAlphaUnlessForced)
    : mColor(ClampColor(color)), mAddColor(mColor), mOver(GetOverTable()) {
    for (uint32_t a = 0; a < 256; ++a) mEffectiveAlpha[a] = uint8_t(uint32_t(mColor.mAlpha) * a / 255);
    if (drawMode == DRAWMODE_ADDITIVE) {
        if (!mColor.IsWhite()) mRule = kAddColored;
        else mRule = sourceHasAlpha ? kAddAlpha : kAdd;
        return;
    }
    if (!mColor.IsWhite()) {
        mRule = kModulated;
        return;
    }
    if (destAlphaUnlessForced) {
        mRule = (dest->mForcedMode && !dest->mHasTrans && !dest->mHasAlpha) ? kOntoOpaque : kOver;
        return;
    }
    dest->CommitBits();
    mRule = (!dest->mHasTrans && !dest->mHasAlpha) ? kOntoOpaque : kOver;
}

void PixelPainter::PutRow(uint32_t* d, const uint32_t* s, int n) const {
    switch (mRule) {
    case kOntoOpaque:
        for (int i = 0; i < n; ++i) {
            uint32_t a = s[i] >> 24;
            if (a == 255) d[i] = s[i];
            else if (a != 0) d[i] = BlendOntoOpaque(d[i], s[i], a);
        }
        break;
    case kOver:
        for (int i = 0; i < n; ++i) {
            uint32_t a = s[i] >> 24;
            if (a != 0) d[i] = BlendOverFast(mOver, d[i], s[i], a);
        }
        break;
    case kModulated:
        for (int i = 0; i < n; ++i) d[i] = BlendModulatedFast(mOver, d[i], s[i], mColor, mEffectiveAlpha[s[i] >> 24]);
        break;
    case kAdd:
        for (int i = 0; i < n; ++i) d[i] = AddPixel(d[i], s[i], false);
        break;
    case kAddAlpha:
        for (int i = 0; i < n; ++i) d[i] = AddPixel(d[i], s[i], true);
        break;
    case kAddColored:
        for (int i = 0; i < n; ++i) d[i] = AddPixelColored(d[i], s[i], mAddColor);
        break;
    }
}

} // namespace Vexa
