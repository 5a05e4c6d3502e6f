/*
 * Implements a one-line text field holding its text, a caret index and an all-selected flag.
 * CharTyped and KeyPressed edit the text around the caret, PointerDown moves the caret, and Paint
 * draws the box, text, selection band and caret. EnsureFont creates the font on first use, so
 * every method that measures text calls it first.
 */
#include "framework/widgets/EditWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/FieldLook.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

constexpr int kPadding = 4;

} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) { mWantsFocus = true; }

EditWidget::~EditWidget() { delete mFont; }

// Text longer than mMaxLength is cut off and the caret goes to the end. Empty text is never marked
// selected.
void EditWidget::SetText(const std::string& text, bool selectAll) {
    mText = text.substr(0, mMaxLength);
    mCaret = mText.size();
    mAllSelected = selectAll && !mText.empty();
    Invalidate();
}

void EditWidget::SetFont(Font* font) {
    ReplaceFont(mFont, font);
    Invalidate();
}

void EditWidget::EnsureFont() {
    if (!mFont) mFont = CreateFieldFont(this);
}

void EditWidget::DeleteSelection() {
    if (!mAllSelected) return;
    mText.clear();
    mCaret = 0;
    mAllSelected = false;
}

// Enter notifies the listener and leaves the text unchanged. Only printable ASCII from 32 to 126
// is inserted; any other code returns without a repaint. A typed character first clears the
// selection, so a full but selected field still accepts it. An unselected field at mMaxLength
// refuses it.
void EditWidget::CharTyped(int ch) {
    if (ch == '\r' || ch == '\n') {
        if (mListener) mListener->OnEditEntered(mId);
        return;
    }
    if (ch == '\b') {
        if (mAllSelected) {
            DeleteSelection();
        } else if (mCaret > 0) {
            mText.erase(--mCaret, 1);
        }
    } else if (ch >= 32 && ch < 127) {
        DeleteSelection();
        if (mText.size() >= mMaxLength) return;
        mText.insert(mCaret++, 1, static_cast<char>(ch));
    } else {
        return;
    }
    Invalidate();
}

// Unhandled keys go to the base widget without a repaint. Moving the caret drops the selection.
// Delete removes either the selection or the character after the caret.
void EditWidget::KeyPressed(int key) {
    switch (key) {
    case kKeyLeft: if (mCaret > 0) --mCaret; break;
    case kKeyRight: if (mCaret < mText.size()) ++mCaret; break;
    case kKeyHome: mCaret = 0; break;
    case kKeyEnd: mCaret = mText.size(); break;
    case kKeyDelete:
        if (mAllSelected) DeleteSelection();
        else if (mCaret < mText.size()) mText.erase(mCaret, 1);
        break;
    default: Widget::KeyPressed(key); return;
    }
    if (key != kKeyDelete) mAllSelected = false;
    Invalidate();
}

// Example with 10-pixel characters: a click at x = 20 is 16 past the padding. The midpoints are 5,
// 15 and 25, so the caret lands at 2. A click past the last midpoint leaves the caret at the end.
void EditWidget::PointerDown(int x, int /*y*/, int /*button*/, int /*clicks*/) {
    if (mWidgetManager) mWidgetManager->SetFocusWidget(this);
    EnsureFont();
    // The caret goes to the character boundary nearest the click.
    mAllSelected = false;
    mCaret = mText.size();
    for (size_t i = 0; i < mText.size(); ++i) {
        const int left = mFont->StringWidth(mText.substr(0, i));
        const int right = mFont->StringWidth(mText.substr(0, i + 1));
        if (x - kPadding < (left + right) / 2) {
            mCaret = i;
            break;
        }
    }
    Invalidate();
}

void EditWidget::FocusGained() {
    Widget::FocusGained();
    Invalidate();
}

void EditWidget::FocusLost() {
    Widget::FocusLost();
    Invalidate();
}

// The selection band spans the whole text width. The caret is a 1-pixel bar, drawn only with focus
// and no selection.
void EditWidget::Paint(Graphics* g) {
    EnsureFont();
    PaintFieldBox(g, mWidth, mHeight);
    g->SetFont(mFont);
    const int baseline = (mHeight + mFont->GetAscent()) / 2 - 1;
    if (mAllSelected) {
        g->SetColor(Color(51, 102, 204, 255));
        g->FillRect(kPadding, 3, mFont->StringWidth(mText), mHeight - 6);
        g->SetColor(Color(255, 255, 255, 255));
    } else {
        g->SetColor(Color(0, 0, 0, 255));
    }
    g->ClipRect(1, 1, mWidth - 2, mHeight - 2);
    g->DrawString(mText, kPadding, baseline);
    if (mHasFocus && !mAllSelected) {
        const int x = kPadding + mFont->StringWidth(mText.substr(0, mCaret));
        g->SetColor(Color(0, 0, 0, 255));
        g->FillRect(x, 3, 1, mHeight - 6);
    }
}

} // namespace Vexa
