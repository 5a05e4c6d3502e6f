#pragma once

#include <string>

#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Vexa {

class ButtonListener;
class Font;
class Graphics;
class Image;

// A push button. The press is reported on mouse down, the click (release) only when the mouse is
// still over the button. Draws from state images (or parts of the normal image) when it has them,
// else a grey bevel; the over image can fade in and out.
class ButtonWidget : public Widget {
public:
    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    void Tick() override;
    void Paint(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void PointerEnter() override;
    void PointerLeave() override;
    void PointerMove(int x, int y) override;
    using Widget::PointerDown;
    using Widget::PointerUp;
    void PointerDown(int x, int y, int code) override;
    void PointerUp(int x, int y) override;

    // Draws the part rect of the normal image when rect has a width, else the whole image, at (x, y).
    virtual void DrawStateImage(Graphics* g, Image* image, const Rect& rect, int x, int y);
    // Keeps a copy of the font; the old one is deleted.
    virtual void SetFont(Font* font);
    // Down, over and not disabled.
    virtual bool IsActivelyPressed();

    bool HasNormal() const { return mNormalImage || mNormalRect.mWidth != 0; }
    bool HasOver() const { return mOverImage || mOverRect.mWidth != 0; }
    bool HasDown() const { return mDownImage || mDownRect.mWidth != 0; }
    bool HasDisabled() const { return mDisabledImage || mDisabledRect.mWidth != 0; }

    int mId;
    ButtonListener* mListener;
    std::string mLabel;
    int mLabelJustify = 0;  // 0 centred, 1 right-aligned, else left
    Font* mFont = nullptr;
    Image* mNormalImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    Rect mNormalRect;
    Rect mOverRect;
    Rect mDownRect;
    Rect mDisabledRect;
    bool mInverted = false;
    bool mNoDraw = false;
    bool mNoFrame = false;
    double mOverAlpha = 0.0;
    double mOverAlphaSpeed = 0.0;      // fade-out per update; 0 drops at once
    double mOverAlphaFadeInSpeed = 0.0;  // fade-in per update; 0 means no fade

protected:
    // Creates the default font when a label needs one.
    void EnsureFont();
    // "SansSerif" 10 here; dialog buttons use their own.
    virtual Font* CreateDefaultFont();
    void DrawLabel(Graphics* g, const Color& color, int x, int y);
    // The label's left edge and baseline for the current font.
    int LabelX();
    int LabelY();
    // The enter/leave redraw rule: down, an over look, or differing label colours.
    bool HoverChangesLook();
    void FadeIn();
};

} // namespace Vexa
