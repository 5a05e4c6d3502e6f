/*
 * Implements a scrolling list of text lines that tracks one selected index, a top visible line and
 * a sideways pixel offset. Select keeps the selection on screen by calling ScrollTo, which clamps
 * the top line. Pointer, wheel and key input all end in Select, ScrollTo or a clamped change of
 * mScrollX. LineHeight and VisibleLines supply the row geometry and create the font when needed,
 * so IndexAt and Paint agree on where each row lies.
 */
#include "framework/widgets/ListWidget.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/FieldLook.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

// The inner margin around the rows and the width of the scroll bar strip on the right.
constexpr int kPadding = 3;
constexpr int kBarWidth = 6;

} // namespace

ListWidget::ListWidget(int id, ListListener* listener) : mId(id), mListener(listener) { mWantsFocus = true; }

ListWidget::~ListWidget() { delete mFont; }

void ListWidget::SetLines(std::vector<std::string> lines) {
    mLines = std::move(lines);
    // The old selection is kept inside the new range. With -1 and three new lines it becomes 0;
    // with 7 it becomes 2. An empty list gives -1.
    mSelected = mLines.empty() ? -1 : std::min(std::max(mSelected, 0), static_cast<int>(mLines.size()) - 1);
    mTopLine = 0;
    mScrollX = 0;
    Invalidate();
}

void ListWidget::SetFont(Font* font) {
    ReplaceFont(mFont, font);
    Invalidate();
}

void ListWidget::EnsureFont() {
    if (!mFont) mFont = CreateFieldFont(this);
}

// At least 1, so the divisions in VisibleLines and IndexAt have a nonzero divisor.
int ListWidget::LineHeight() {
    EnsureFont();
    return std::max(1, mFont->GetHeight() + 2);
}

// At least 1, even when the widget is shorter than one row.
int ListWidget::VisibleLines() { return std::max(1, (mHeight - 2 * kPadding) / LineHeight()); }

int ListWidget::HorizontalExtent() {
    EnsureFont();
    int widest = 0;
    for (const std::string& line : mLines) widest = std::max(widest, mFont->StringWidth(line));
    return widest;
}

int ListWidget::IndexAt(int y) {
    if (y < kPadding) return -1;
    const int row = (y - kPadding) / LineHeight();
    if (row >= VisibleLines()) return -1;  // the strip below the last whole line shows nothing
    const int index = mTopLine + row;
    return index < static_cast<int>(mLines.size()) ? index : -1;
}

void ListWidget::ScrollTo(int top) {
    // Example: 10 lines with 4 visible allow a top line from 0 to 6.
    const int most = std::max(0, static_cast<int>(mLines.size()) - VisibleLines());
    mTopLine = std::clamp(top, 0, most);
    Invalidate();
}

// Out-of-range indices are clamped, so Up on the first line and Down on the last leave the
// selection where it is. The list scrolls only as far as needed to show the entry.
void ListWidget::Select(int index) {
    if (mLines.empty()) return;
    mSelected = std::clamp(index, 0, static_cast<int>(mLines.size()) - 1);
    if (mSelected < mTopLine) ScrollTo(mSelected);
    else if (mSelected >= mTopLine + VisibleLines()) ScrollTo(mSelected - VisibleLines() + 1);
    Invalidate();
}

// Any click takes focus, but only button 0 on an entry selects it. A click count of 2 or more
// reports a double click in place of a selection.
void ListWidget::PointerDown(int /*x*/, int y, int button, int clicks) {
    if (mWidgetManager) mWidgetManager->SetFocusWidget(this);
    const int index = IndexAt(y);
    if (button != 0 || index < 0) return;
    Select(index);
    if (!mListener) return;
    if (clicks >= 2) mListener->OnListDoubleClicked(mId, index);
    else mListener->OnListSelected(mId, index);
}

void ListWidget::WheelTurned(int delta) {
    // With Shift held the wheel scrolls sideways by 20 pixels per step; otherwise each step moves
    // 3 lines, and a positive delta scrolls up.
    const bool sideways = mWidgetManager && mWidgetManager->mKeyDown[kKeyShift];
    if (sideways) {
        // The sideways offset stops where the widest line's end reaches the text area. That area
        // is the width minus the padding on both sides and the bar.
        mScrollX = std::clamp(mScrollX - delta * 20, 0, std::max(0, HorizontalExtent() - (mWidth - 2 * kPadding - kBarWidth)));
        Invalidate();
    } else {
        ScrollTo(mTopLine - delta * 3);
    }
}

void ListWidget::KeyPressed(int key) {
    switch (key) {
    case kKeyUp: Select(mSelected - 1); break;
    case kKeyDown: Select(mSelected + 1); break;
    case kKeyPageUp: Select(mSelected - VisibleLines()); break;
    case kKeyPageDown: Select(mSelected + VisibleLines()); break;
    case kKeyHome: Select(0); break;
    case kKeyEnd: Select(static_cast<int>(mLines.size()) - 1); break;
    case kKeyLeft:
    case kKeyRight:
        mScrollX = std::clamp(mScrollX + (key == kKeyLeft ? -20 : 20), 0,
                              std::max(0, HorizontalExtent() - (mWidth - 2 * kPadding - kBarWidth)));
        Invalidate();
        break;
    default: Widget::KeyPressed(key); break;
    }
}

void ListWidget::CharTyped(int ch) {
    // Enter acts like a double click on the selected entry.
    if ((ch == '\r' || ch == '\n') && mListener && mSelected >= 0) mListener->OnListDoubleClicked(mId, mSelected);
}

void ListWidget::Paint(Graphics* g) {
    EnsureFont();
    PaintFieldBox(g, mWidth, mHeight);
    g->SetFont(mFont);
    const int lineHeight = LineHeight();
    const int shown = VisibleLines();
    const int total = static_cast<int>(mLines.size());
    if (total > shown) {
        const int track = mHeight - 2;
        const int thumb = std::max(8, track * shown / total);
        const int top = 1 + (track - thumb) * mTopLine / std::max(1, total - shown);
        g->SetColor(Color(160, 160, 160, 255));
        g->FillRect(mWidth - 1 - kBarWidth, top, kBarWidth, thumb);
    }
    // Rows are clipped short of the bar, so long lines and the selection band do not cover it.
    g->ClipRect(1, 1, mWidth - 2 - kBarWidth, mHeight - 2);
    for (int i = 0; i < shown && mTopLine + i < static_cast<int>(mLines.size()); ++i) {
        const int index = mTopLine + i;
        const int y = kPadding + i * lineHeight;
        if (index == mSelected) {
            g->SetColor(Color(51, 102, 204, 255));
            g->FillRect(1, y, mWidth - 2 - kBarWidth, lineHeight);
            g->SetColor(Color(255, 255, 255, 255));
        } else {
            g->SetColor(Color(0, 0, 0, 255));
        }
        // The baseline is one pixel below the ascent within the row, and mScrollX shifts every
        // line to the left.
        g->DrawString(mLines[index], kPadding - mScrollX, y + mFont->GetAscent() + 1);
    }
}

} // namespace Vexa
