#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Vexa {

class Image;
class Font;

// What a drawing context applies to every request: where it draws, offset, clip, colour and switches.
class GraphicsState {
public:
    Image* mDestImage = nullptr;
    float mTransX = 0;
    float mTransY = 0;
    Rect mClipRect;
    Color mColor = Color::Black();
    Font* mFont = nullptr;
    int mDrawMode = DRAWMODE_NORMAL;
    bool mColorizeImages = false;
    bool mFastStretch = false;
    bool mLinearBlend = false;
};

} // namespace Vexa
