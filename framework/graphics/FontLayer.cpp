/*
 * Creates a layer bound to its font data and keeps its default height at the largest glyph bottom.
 */
#include "framework/graphics/FontLayer.h"

#include <algorithm>

namespace Vexa {

FontLayer::FontLayer(FontData* data) : mFontData(data) {}

void FontLayer::RecomputeDefaultHeight() {
    mDefaultHeight = 0;
    for (const CharData& c : mCharData) mDefaultHeight = std::max(mDefaultHeight, c.mImageRect.mHeight + c.mOffsetY);
}

} // namespace Vexa
