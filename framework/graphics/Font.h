#pragma once

#include <string>

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Vexa {

class Graphics;

// A typeface the drawing context writes text with. Image fonts and system fonts derive from it; the
// defaults measure nothing and draw nothing.
class Font {
public:
    virtual ~Font() = default;
    virtual int GetAscent() { return mAscent; }
    virtual int GetAscentPadding() { return mAscentPadding; }
    virtual int GetDescent() { return mHeight - mAscent; }
    virtual int GetHeight() { return mHeight; }
    virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
    virtual int GetLineSpacing() { return mHeight + mLineSpacingOffset; }
    virtual int StringWidth(const std::string& /*text*/) { return 0; }
    virtual int CharWidth(char c) { return StringWidth(std::string(1, c)); }
    virtual int CharWidthKern(char c, char /*previous*/) { return CharWidth(c); }
    virtual void DrawString(Graphics* /*g*/, int /*x*/, int /*y*/, const std::string& /*text*/,
                            const Color& /*color*/, const Rect& /*clip*/) {}
    virtual Font* Duplicate() = 0;

    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
};

} // namespace Vexa
