/*
 * Implements a multi-line text box that keeps its text as one string with '\n' breaks and derives
 * display rows lazily. Rows() re-wraps only when mWrapped has been cleared, which Edited, SetFont
 * and width changes do. Every caret and scroll computation goes through Rows(), so it sees the
 * current wrapping. The caret is a character index into mText; RowOfCaret, CaretColumn and
 * CaretAtColumn convert between that index and a row plus pixel column, and KeepCaretVisible moves
 * mTopRow after edits and caret moves. EnsureFont creates the font on demand.
 */
#include "framework/widgets/TextBox.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/FieldLook.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

constexpr int kPadding = 3;
constexpr int kBarWidth = 12;

} // namespace

TextBox::TextBox() { mWantsFocus = true; }

// The box deletes mFont whichever way it was set.
TextBox::~TextBox() { delete mFont; }

void TextBox::SetText(const std::string& text) {
    mText.clear();
    // Every '\r' is dropped, so "\r\n" becomes "\n", and a lone '\r' vanishes rather than breaking
    // the line; characters beyond mMaxLength are discarded.
    for (size_t i = 0; i < text.size() && mText.size() < mMaxLength; ++i)
        if (text[i] != '\r') mText += text[i];
    // The caret goes to the end of the new text and the view returns to the top.
    mCaret = mText.size();
    mTopRow = 0;
    Edited();
}

void TextBox::SetFont(Font* font) {
    ReplaceFont(mFont, font);
    // Wrapping depends on character widths, so it must be redone.
    mWrapped = false;
    Invalidate();
}

void TextBox::EnsureFont() {
    if (!mFont) mFont = CreateFieldFont(this);
}

void TextBox::SetBounds(int x, int y, int width, int height) {
    // Only the width affects wrapping; height changes keep the rows.
    if (width != mWidth) mWrapped = false;
    Widget::SetBounds(x, y, width, height);
}

void TextBox::Edited() {
    mWrapped = false;
    Invalidate();
}

// Subtracts the padding on both sides and the bar: width 100 with a bar gives 100 - 6 - 12 = 82.
// The floor of 1 keeps Wrap working on tiny boxes.
int TextBox::TextWidth() { return std::max(1, mWidth - 2 * kPadding - (mScrollBar ? kBarWidth : 0)); }

int TextBox::LineHeight() {
    EnsureFont();
    // At least 1, so VisibleRows never divides by zero.
    return std::max(1, mFont->GetHeight());
}

// Always at least one row, so paging always moves. Height 50 with 14-pixel lines gives 44 / 14 =
// 3.
int TextBox::VisibleRows() { return std::max(1, (mHeight - 2 * kPadding) / LineHeight()); }

const std::vector<TextBox::Row>& TextBox::Rows() {
    if (!mWrapped) Wrap();
    return mRows;
}

// Each paragraph is cut into rows that fit the width, after the last space that fits when there is
// one, else after the last character that fits (always at least one character a row).
void TextBox::Wrap() {
    EnsureFont();
    mRows.clear();
    const int width = TextWidth();
    size_t start = 0;
    for (;;) {
        // The '\n' ending a paragraph belongs to no row.
        size_t end = mText.find('\n', start);
        if (end == std::string::npos) end = mText.size();
        size_t p = start;
        // A do-while loop, so an empty paragraph (empty text, or two '\n' in a row, or a trailing
        // '\n') still yields one zero-length row. Rows() is therefore never empty.
        do {
            size_t q = p, afterSpace = std::string::npos;
            int used = 0;
            while (q < end) {
                const int w = mFont->CharWidth(mText[q]);
                // The q > p test forces at least one character into each row, even one wider than
                // the box.
                if (used + w > width && q > p) break;
                used += w;
                if (mText[q] == ' ') afterSpace = q + 1;
                ++q;
            }
            // The text is cut back to the last space only when the paragraph overflowed. If "hello
            // wor" fits but "hello world" does not, the rows are "hello " and "world"; with no
            // space that fits, the word is cut.
            if (q < end && afterSpace != std::string::npos) q = afterSpace;
            mRows.push_back(Row{p, q - p});
            p = q;
        } while (p < end);
        if (end == mText.size()) break;
        start = end + 1;
    }
    mWrapped = true;
    // A rewrap can shrink the row count, so the top row is pulled back into range.
    mTopRow = std::clamp(mTopRow, 0, std::max(0, static_cast<int>(mRows.size()) - VisibleRows()));
}

int TextBox::RowOfCaret() {
    const std::vector<Row>& rows = Rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t end = rows[r].mStart + rows[r].mLength;
        // A caret index equal to the row's end still counts as in the row, so a caret at the end
        // of a paragraph sits on that paragraph's last row.
        if (mCaret < rows[r].mStart || mCaret > end) continue;
        // At a wrap point the caret shows at the start of the next row.
        if (mCaret == end && r + 1 < rows.size() && rows[r + 1].mStart == end) continue;
        return static_cast<int>(r);
    }
    // Only reached if no row matched; the value is at least 0 because Wrap always yields a row.
    return static_cast<int>(rows.size()) - 1;
}

void TextBox::ScrollTo(int topRow) {
    // Keeps the last page full: with 10 rows and 4 visible, the top row is at most 6.
    const int most = std::max(0, static_cast<int>(Rows().size()) - VisibleRows());
    mTopRow = std::clamp(topRow, 0, most);
    Invalidate();
}

void TextBox::KeepCaretVisible() {
    const int row = RowOfCaret();
    if (row < mTopRow) ScrollTo(row);
    else if (row >= mTopRow + VisibleRows()) ScrollTo(row - VisibleRows() + 1);
}

int TextBox::CaretColumn() {
    const Row& row = Rows()[RowOfCaret()];
    // Gives the pixel width of the row's text before the caret.
    return mFont->StringWidth(mText.substr(row.mStart, mCaret - row.mStart));
}

size_t TextBox::CaretAtColumn(int rowIndex, int column) {
    const std::vector<Row>& rows = Rows();
    const Row& row = rows[std::clamp(rowIndex, 0, static_cast<int>(rows.size()) - 1)];
    size_t last = row.mLength;
    // A row cut by wrapping ends where the next begins: the caret stays before its last character.
    const bool wrapped = &row != &rows.back() && (&row + 1)->mStart == row.mStart + row.mLength;
    if (wrapped && last > 0) --last;
    // Returns the first character whose horizontal midpoint lies right of the column. If 'a' spans
    // 0–6 and 'b' spans 6–14, column 9 passes midpoint 3 but is under 10, so the caret goes before
    // 'b'.
    for (size_t i = 0; i < last; ++i) {
        const int left = mFont->StringWidth(mText.substr(row.mStart, i));
        const int right = mFont->StringWidth(mText.substr(row.mStart, i + 1));
        if (column < (left + right) / 2) return row.mStart + i;
    }
    // A column past every midpoint gives the row end, or the spot before the wrap character on a
    // wrapped row.
    return row.mStart + last;
}

void TextBox::MoveCaretToRow(int row, int column) {
    const int count = static_cast<int>(Rows().size());
    // Moving above the first row goes to the text start; moving past the last row goes to the text
    // end.
    if (row < 0) mCaret = 0;
    else if (row >= count) mCaret = mText.size();
    else mCaret = CaretAtColumn(row, column);
}

void TextBox::CharTyped(int ch) {
    if (mReadOnly) return;
    if (ch == '\r' || ch == '\n') ch = '\n';
    if (ch == '\b') {
        if (mCaret == 0) return;
        mText.erase(--mCaret, 1);
    } else if (ch == '\n' || (ch >= 32 && ch < 127)) {
        // A full box refuses new characters but still accepts Backspace.
        if (mText.size() >= mMaxLength) return;
        mText.insert(mCaret++, 1, static_cast<char>(ch));
    } else {
        return;
    }
    Edited();
    // This must come after Edited so the caret is located in the rewrapped text.
    KeepCaretVisible();
}

void TextBox::KeyPressed(int key) {
    EnsureFont();
    const int page = VisibleRows();
    // When read-only, keys scroll the view, since there is no caret; other keys go to
    // Widget::KeyPressed for focus moves.
    if (mReadOnly) {
        switch (key) {
        case kKeyUp: ScrollTo(mTopRow - 1); break;
        case kKeyDown: ScrollTo(mTopRow + 1); break;
        case kKeyPageUp: ScrollTo(mTopRow - page); break;
        case kKeyPageDown: ScrollTo(mTopRow + page); break;
        case kKeyHome: ScrollTo(0); break;
        // The row count overshoots on purpose; ScrollTo clamps it to the last full page.
        case kKeyEnd: ScrollTo(static_cast<int>(Rows().size())); break;
        default: Widget::KeyPressed(key); break;
        }
        return;
    }
    // The row is taken before any move, so Up and Down measure from where the caret was.
    const int row = RowOfCaret();
    switch (key) {
    case kKeyLeft: if (mCaret > 0) --mCaret; break;
    case kKeyRight: if (mCaret < mText.size()) ++mCaret; break;
    case kKeyUp: MoveCaretToRow(row - 1, CaretColumn()); break;
    case kKeyDown: MoveCaretToRow(row + 1, CaretColumn()); break;
    // PageUp clamps to row 0 rather than jumping to the text start as row -1 would.
    case kKeyPageUp: MoveCaretToRow(std::max(0, row - page), CaretColumn()); break;
    case kKeyPageDown:
        MoveCaretToRow(std::min(static_cast<int>(Rows().size()) - 1, row + page), CaretColumn());
        break;
    case kKeyHome: mCaret = Rows()[row].mStart; break;
    // mWidth as the column lies past any text that fits, so the caret lands at the row end.
    case kKeyEnd: mCaret = CaretAtColumn(row, mWidth); break;
    case kKeyDelete:
        // With nothing after the caret, the method returns without scrolling or repainting.
        if (mCaret >= mText.size()) return;
        mText.erase(mCaret, 1);
        Edited();
        break;
    // Returns so unhandled keys do not move the view.
    default: Widget::KeyPressed(key); return;
    }
    KeepCaretVisible();
    Invalidate();
}

void TextBox::PointerDown(int x, int y, int button, int /*clicks*/) {
    // Focus is taken for any button, even when read-only.
    if (mWidgetManager) mWidgetManager->SetFocusWidget(this);
    if (button != 0) return;
    EnsureFont();
    const int page = VisibleRows();
    if (mScrollBar && x >= mWidth - 1 - kBarWidth) {
        // A click on the bar turns a page towards it.
        const int total = static_cast<int>(Rows().size());
        const int track = mHeight - 2;
        // Mirrors the geometry in Paint. With track 98, 20 rows and 5 visible, the thumb is max(8,
        // 98 * 5 / 20) = 24 and top = 1 + 74 * mTopRow / 15.
        const int thumb = total > page ? std::max(8, track * page / total) : track;
        const int top = 1 + (total > page ? (track - thumb) * mTopRow / (total - page) : 0);
        // A click above the thumb pages up and a click below pages down; a click on the thumb does
        // nothing.
        if (y < top) ScrollTo(mTopRow - page);
        else if (y >= top + thumb) ScrollTo(mTopRow + page);
        return;
    }
    if (mReadOnly) return;
    // Clicks in the padding or below the last visible line are clamped into visible rows, then to
    // the last existing row.
    const int row = mTopRow + std::clamp((y - kPadding) / LineHeight(), 0, page - 1);
    MoveCaretToRow(std::min(row, static_cast<int>(Rows().size()) - 1), x - kPadding);
    Invalidate();
}

// Each unit of delta scrolls three rows, and positive values scroll up.
void TextBox::WheelTurned(int delta) { ScrollTo(mTopRow - delta * 3); }

void TextBox::FocusGained() {
    Widget::FocusGained();
    Invalidate();
}

void TextBox::FocusLost() {
    Widget::FocusLost();
    Invalidate();
}

void TextBox::Paint(Graphics* g) {
    EnsureFont();
    PaintFieldBox(g, mWidth, mHeight);
    if (mReadOnly) {
        g->SetColor(Color(240, 240, 240, 255));
        g->FillRect(1, 1, mWidth - 2, mHeight - 2);
    }
    const std::vector<Row>& rows = Rows();
    const int total = static_cast<int>(rows.size());
    const int shown = VisibleRows();
    if (mScrollBar) {
        const int track = mHeight - 2;
        g->SetColor(Color(224, 224, 224, 255));
        g->FillRect(mWidth - 1 - kBarWidth, 1, kBarWidth, track);
        if (total > shown) {
            const int thumb = std::max(8, track * shown / total);
            const int top = 1 + (track - thumb) * mTopRow / (total - shown);
            g->SetColor(Color(160, 160, 160, 255));
            g->FillRect(mWidth - kBarWidth, top, kBarWidth - 2, thumb);
        }
    }
    g->SetFont(mFont);
    // The clip excludes the border and the bar, so over-long rows are cut off visually.
    g->ClipRect(1, 1, mWidth - 2 - (mScrollBar ? kBarWidth : 0), mHeight - 2);
    g->SetColor(Color(0, 0, 0, 255));
    const int lineHeight = LineHeight();
    for (int i = 0; i < shown && mTopRow + i < total; ++i) {
        const Row& row = rows[mTopRow + i];
        // DrawString takes a baseline, so the font's ascent is added to the row top.
        g->DrawString(mText.substr(row.mStart, row.mLength), kPadding, kPadding + i * lineHeight + mFont->GetAscent());
    }
    const int caretRow = RowOfCaret();
    // A one-pixel caret the height of a line, drawn only when the box is focused, editable and the
    // caret row is on screen.
    if (mHasFocus && !mReadOnly && caretRow >= mTopRow && caretRow < mTopRow + shown)
        g->FillRect(kPadding + CaretColumn(), kPadding + (caretRow - mTopRow) * lineHeight, 1, lineHeight);
}

} // namespace Vexa
