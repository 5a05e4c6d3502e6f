#pragma once

#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Vexa {

class Font;
class ListListener;

// A list of text lines with one selected entry. It scrolls with the wheel, the arrow, page and
// home/end keys and shows where it is with a vertical bar; lines wider than the list scroll
// sideways with Shift+wheel or the left and right keys (the widest line sets the extent).
class ListWidget : public Widget {
public:
    ListWidget(int id, ListListener* listener);
    ~ListWidget() override;

    void SetLines(std::vector<std::string> lines);
    const std::vector<std::string>& GetLines() const { return mLines; }
    void SetFont(Font* font);
    int GetSelected() const { return mSelected; }
    void Select(int index);
    // The entry at a point of the widget, or -1.
    int IndexAt(int y);
    int VisibleLines();
    // The width of the widest line: how far the list scrolls sideways.
    int HorizontalExtent();

    bool TakesFocus() override { return true; }
    using Widget::PointerDown;
    void PointerDown(int x, int y, int button, int clicks) override;
    void WheelTurned(int delta) override;
    void KeyPressed(int key) override;
    void CharTyped(int ch) override;
    void Paint(Graphics* g) override;

    int mId;
    ListListener* mListener;
    std::vector<std::string> mLines;
    int mSelected = -1;
    int mTopLine = 0;
    int mScrollX = 0;
    Font* mFont = nullptr;

private:
    void EnsureFont();
    int LineHeight();
    void ScrollTo(int top);
};

} // namespace Vexa
