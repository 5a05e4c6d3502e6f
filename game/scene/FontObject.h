#pragma once

#include "game/scene/BaseObject.h"
#include "game/core/Vec3.h"

namespace Vexa {
class Graphics;
class ImageFont;
} // namespace Vexa

// One line of text in a bitmap font, with an optional drop shadow, placed and justified on the
// scene. The font is shared with every other user of its name.
class FontObject : public BaseObject {
public:
    enum Justify : int { JUSTIFY_LEFT = 0, JUSTIFY_RIGHT = 1, JUSTIFY_CENTER = 2 };
    static constexpr int kMaxText = 1000;

    // Fetches the font by name through the resource registry (not while it is locked).
    FontObject(const char* objectName, const char* fontName, int layer, const char* text, float x, float y, float z,
               float scaleX, float scaleY, float scaleZ);
    // Uses a font the caller already has.
    FontObject(const char* objectName, Vexa::ImageFont* font, int layer, const char* text, float x, float y, float z,
               float scaleX, float scaleY, float scaleZ);

    // Stores the scale and rescales the shared font by x, for every user of that font.
    void SetScale(float x, float y, float z);
    // Formats the text (cut to 1000 characters) and measures it; returns the width in pixels.
    int SetText(const char* format, ...) __attribute__((format(printf, 2, 3)));

    void Draw(Vexa::Graphics* g) override;

    char mText[kMaxText + 1] = {};
    bool mVisible = true;
    Vec3 mPos;
    Vec3 mScale;
    float mRed = 1.0f;
    float mGreen = 1.0f;
    float mBlue = 1.0f;
    float mAlpha = 1.0f;
    int mJustify = JUSTIFY_LEFT;
    int mTextWidth = 0;
    int mShadow = 0;
    Vexa::ImageFont* mFont = nullptr;

private:
    void Init(const char* text, float x, float y, float z, float scaleX, float scaleY, float scaleZ);
    void Measure();
};
