#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/app/SharedImage.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Vexa {

class FontData;

// The glyph data of one character in one layer.
struct CharData {
    Rect mImageRect;
    int mOffsetX = 0;
    int mOffsetY = 0;
    int8_t mKerningOffsets[256] = {};  // by the character that follows
    int mWidth = 0;
    int mOrder = 0;
};

// One layer of an image font (a face, a shadow, an outline ...), drawn together with the others.
class FontLayer {
public:
    explicit FontLayer(FontData* data);
    FontLayer(const FontLayer& other) = default;
    FontLayer& operator=(const FontLayer& other) = default;

    // The largest glyph height plus its vertical offset; kept current when glyph rects change.
    void RecomputeDefaultHeight();

    FontData* mFontData;
    std::vector<std::string> mRequiredTags;
    std::vector<std::string> mExcludedTags;
    CharData mCharData[256];
    Color mColorMult{255, 255, 255, 255};
    Color mColorAdd{0, 0, 0, 0};
    SharedImageRef mImage;
    int mDrawMode = -1;
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mSpacing = 0;
    int mMinPointSize = -1;
    int mMaxPointSize = -1;
    int mPointSize = 0;
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mDefaultHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;
};

} // namespace Vexa
