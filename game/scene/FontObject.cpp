/*
 * Draws one line of text in a bitmap font and keeps its pixel width current so Draw can justify
 * it. Both constructors funnel into Init, and every text change goes through Measure, which gives
 * a width of 0 when there is no font.
 */
#include "game/scene/FontObject.h"

#include <cstdarg>
#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "game/core/Helpers.h"
#include "game/resources/ResourceRegistry.h"
#include "game/core/Truncate.h"

FontObject::FontObject(const char* objectName, const char* fontName, int layer, const char* text, float x, float y,
                       float z, float scaleX, float scaleY, float scaleZ)
    : BaseObject(objectName, layer) {
    if (gResourceRegistry && fontName) mFont = gResourceRegistry->GetFont(fontName);
    Init(text, x, y, z, scaleX, scaleY, scaleZ);
}

FontObject::FontObject(const char* objectName, Vexa::ImageFont* font, int layer, const char* text, float x, float y,
                       float z, float scaleX, float scaleY, float scaleZ)
    : BaseObject(objectName, layer), mFont(font) {
    Init(text, x, y, z, scaleX, scaleY, scaleZ);
}

void FontObject::Init(const char* text, float x, float y, float z, float scaleX, float scaleY, float scaleZ) {
    mPos = {x, y, z};
    // The scale is set before the text is measured, so the font carries this object's scale when
    // Measure runs.
    SetScale(scaleX, scaleY, scaleZ);
    BoundedCopy(text, mText, kMaxText);
    Measure();
}

void FontObject::SetScale(float x, float y, float z) {
    mScale = {x, y, z};
    if (mFont) mFont->SetScale(x);
}

void FontObject::Measure() { mTextWidth = mFont ? mFont->StringWidth(mText) : 0; }

int FontObject::SetText(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Formatted text longer than the 1023 characters the buffer holds is cut, and the copy below
    // cuts it again to kMaxText.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    BoundedCopy(buffer, mText, kMaxText);
    Measure();
    return mTextWidth;
}

void FontObject::Draw(Vexa::Graphics* g) {
    if (!mVisible || !g) return;
    int j = 0;
    // Example: a width of 80 shifts right-justified text to x - 80 and centred text to x - 40.
    if (mJustify == JUSTIFY_RIGHT) j = -mTextWidth;
    else if (mJustify == JUSTIFY_CENTER) j = -mTextWidth / 2;
    g->SetFont(mFont);
    g->SetColorizeImages(false);
    g->SetDrawMode(Vexa::DRAWMODE_NORMAL);
    const int x = TruncToInt(mPos.x) + j;
    const int y = TruncToInt(mPos.y);
    if (mShadow != 0) {
        g->SetColor(Vexa::Color(0, 0, 0, 153));
        // The shadow is drawn first, in black at alpha 153 and offset by mShadow on both axes, so
        // the text is painted over it.
        g->DrawString(mText, mShadow + x, mShadow + y);
    }
    g->SetColor(Vexa::Color(ChannelByte(mRed), ChannelByte(mGreen), ChannelByte(mBlue), ChannelByte(mAlpha)));
    g->DrawString(mText, x, y);
}
