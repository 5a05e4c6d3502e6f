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
    : mColor(ClampColor(color)), mAddColor(mColor) {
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

} // namespace Vexa
