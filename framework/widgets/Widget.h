#pragma once

#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/WidgetContainer.h"

namespace Vexa {

class Graphics;
class Image;

// Layout flags: how Layout derives each coordinate from the relative widget (rx, ry, rw, rh).
enum LayoutFlags : int {
    LAY_SetWidthFromRelative = 1,     // w = rw + width
    LAY_SetHeightFromRelative = 2,    // h = rh + height
    LAY_SetLeft = 16,                 // x = left
    LAY_SetTop = 32,                  // y = top
    LAY_SetWidth = 64,                // w = width
    LAY_SetHeight = 128,              // h = height
    LAY_Above = 256,                  // y = ry + top - h
    LAY_Below = 512,                  // y = ry + rh + top
    LAY_Right = 1024,                 // x = rx + rw + left
    LAY_Left = 2048,                  // x = rx + left - w
    LAY_SameLeft = 4096,              // x = rx + left
    LAY_SameRight = 8192,             // x = rx + rw + left - w
    LAY_SameTop = 16384,              // y = ry + top
    LAY_SameBottom = 32768,           // y = ry + rh + top - h
    LAY_GrowToRight = 65536,          // w = rx + rw + width - x
    LAY_GrowToLeft = 131072,          // w = rx + width - x
    LAY_GrowToTop = 262144,           // h = ry + height - y
    LAY_GrowToBottom = 524288,        // h = ry + rh + height - y
    LAY_HCenter = 1048576,            // x = rx + left + (rw - w) / 2
    LAY_VCenter = 2097152,            // y = ry + top + (rh - h) / 2
};

// Click codes as input delivers them: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
// Decoded into a button (0 left, 1 right, 2 middle) and a click count.
void DecodeClickCode(int code, int& button, int& clicks);

// A drawable, interactive node of the tree. Every input and drawing hook is virtual and does
// nothing by default, so a widget overrides only what it reacts to.
class Widget : public WidgetContainer {
public:
    Widget() = default;
    ~Widget() override;

    virtual void OnReordered() {}
    virtual void SetVisible(bool visible);
    virtual void SetColorsRgba(const int (*table)[4], int count);
    virtual void SetColorsRgb(const int (*table)[3], int count);
    virtual void SetColor(int index, const Color& color);
    virtual Color GetColorOr(int index, const Color& fallback);
    // Opaque black beyond the end.
    virtual Color GetColor(int index);
    virtual void SetDisabled(bool disabled);
    virtual void ShowHandCursor(bool show);
    virtual void SetBounds(const Rect& rect);
    virtual void SetBounds(int x, int y, int width, int height);
    virtual void MoveTo(int x, int y);
    virtual bool TakesFocus();
    virtual void PaintOverlay(Graphics* /*g*/) {}
    virtual void FocusGained();
    virtual void FocusLost();
    virtual void CharTyped(int /*ch*/) {}
    virtual void KeyPressed(int key);
    virtual void KeyReleased(int /*key*/) {}
    virtual void PointerEnter() {}
    virtual void PointerLeave() {}
    virtual void PointerMove(int /*x*/, int /*y*/) {}
    virtual void PointerDown(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {}
    virtual void PointerDown(int x, int y, int code);
    virtual void PointerUp(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {}
    virtual void PointerUp(int x, int y, int code);
    virtual void PointerUp(int /*x*/, int /*y*/) {}
    virtual void PointerDrag(int /*x*/, int /*y*/) {}
    virtual void WheelTurned(int /*delta*/) {}
    virtual bool IsPointOpaque(int /*x*/, int /*y*/) { return true; }
    virtual Rect DrawCenteredLineShadowed(Graphics* g, int y, const std::string& text, const Color& color,
                                          const Color& shadowColor, int shadowOffset);
    virtual Rect DrawCenteredLine(Graphics* g, int y, const std::string& text);
    // Draws in the context's font and colour; returns the width drawn.
    virtual int DrawText(Graphics* g, const std::string& text, int x, int y);
    // Word-wraps into rect.mWidth, one line every font line spacing + lineSpacing pixels from the
    // baseline rect.mY; justification -1 left, 0 centred, 1 right. Returns the height used.
    virtual int DrawWrappedText(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                                int justification);
    virtual int MeasureWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing);
    virtual int CountDigits(int n);
    virtual void DrawNumberFromStrip(Graphics* g, int n, int x, int y, Image* strip, int spacing);
    virtual bool ContainsPoint(int x, int y);
    virtual Rect GetInsetBounds();

    // New bounds from the relative widget (whose position counts as 0, 0 when it is the parent).
    void Layout(int layoutFlags, Widget* relative, int left, int top, int width, int height);

    bool mVisible = true;
    bool mBlocksMouse = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mHasTransparencies = false;
    bool mShowsHandCursor = false;
    bool mWantsFocus = false;
    std::vector<Color> mColors;
    int mInsetLeft = 0;
    int mInsetTop = 0;
    int mInsetRight = 0;
    int mInsetBottom = 0;
    Widget* mTabPrev = nullptr;
    Widget* mTabNext = nullptr;
};

} // namespace Vexa
