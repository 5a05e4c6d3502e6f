#pragma once

#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Vexa {

class Font;

// A box of several lines of text, word-wrapped to its width, with an optional vertical scroll bar.
// Read-only, it shows text that scrolls with the wheel, the arrow, page and home/end keys and clicks
// on the bar; editable, typed characters go in at the caret, Enter starts a new line, Backspace and
// Delete remove, the arrows, Home and End move the caret and the view follows it.
class TextBox : public Widget {
public:
    TextBox();
    ~TextBox() override;

    // Line ends may be "\r\n" or "\n"; they are kept as "\n".
    void SetText(const std::string& text);
    const std::string& GetText() const { return mText; }
    // Keeps a copy; the default is the system's sans-serif face.
    void SetFont(Font* font);

    // A wrapped row of the text: where it starts in the text and how many characters it shows.
    struct Row {
        size_t mStart = 0;
        size_t mLength = 0;
    };
    const std::vector<Row>& Rows();
    int VisibleRows();
    int RowOfCaret();
    void ScrollTo(int topRow);

    bool TakesFocus() override { return true; }
    void CharTyped(int ch) override;
    void KeyPressed(int key) override;
    using Widget::PointerDown;
    void PointerDown(int x, int y, int button, int clicks) override;
    void WheelTurned(int delta) override;
    void FocusGained() override;
    void FocusLost() override;
    using Widget::SetBounds;
    void SetBounds(int x, int y, int width, int height) override;
    void Paint(Graphics* g) override;

    std::string mText;
    size_t mCaret = 0;
    int mTopRow = 0;
    bool mReadOnly = false;
    bool mScrollBar = false;
    size_t mMaxLength = 32768;
    Font* mFont = nullptr;

private:
    void EnsureFont();
    void Edited();
    void Wrap();
    int TextWidth();
    int LineHeight();
    // The caret to the same place on another row, as near the pixel column as the row allows.
    void MoveCaretToRow(int row, int column);
    size_t CaretAtColumn(int row, int column);
    int CaretColumn();
    void KeepCaretVisible();

    std::vector<Row> mRows;
    bool mWrapped = false;
};

} // namespace Vexa
