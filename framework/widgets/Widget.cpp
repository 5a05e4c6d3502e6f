/*
 * Implements the shared behaviour of every widget: colour tables, visibility, disabling, bounds
 * changes and focus traversal by key. Each of these invalidates the affected area, and where hit
 * testing may change, it asks the manager to recheck the pointer. Input click codes are decoded
 * into a button and a click count before the four-argument pointer hooks run, so a subclass can
 * override either form.
 */
#include "framework/widgets/Widget.h"

#include "framework/app/VexaAppBase.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

void DecodeClickCode(int code, int& button, int& clicks) {
    // Code 3 is checked first, so it is never read as three left clicks; code -2 gives button 1
    // with 2 clicks.
    if (code == 3) {
        button = 2;
        clicks = 1;
    } else if (code < 0) {
        button = 1;
        clicks = -code;
    } else {
        button = 0;
        clicks = code;
    }
}

Widget::~Widget() {
    // Deleting a widget that is still in a tree would leave the manager pointing at it.
    if (mParent) mParent->RemoveChild(this);
}

void Widget::SetVisible(bool visible) {
    if (mVisible == visible) return;
    mVisible = visible;
    // Hiding uses full invalidation, so the parent repaints the uncovered area even if this widget
    // is already marked dirty.
    if (visible) Invalidate();
    else InvalidateFull();
    // A visibility change can change which widget lies under the pointer.
    if (mWidgetManager) mWidgetManager->RecheckPointer();
}

void Widget::SetColorsRgba(const int (*table)[4], int count) {
    mColors.clear();
    // Each row holds r, g, b and a; the whole table is replaced.
    for (int i = 0; i < count; ++i) mColors.emplace_back(table[i][0], table[i][1], table[i][2], table[i][3]);
    Invalidate();
}

void Widget::SetColorsRgb(const int (*table)[3], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i) mColors.emplace_back(table[i][0], table[i][1], table[i][2], 255);
    Invalidate();
}

void Widget::SetColor(int index, const Color& color) {
    // A negative index is ignored.
    if (index < 0) return;
    // Writing past the end grows the table, filling gaps with black: with 2 colours, SetColor(4,
    // c) makes indices 2 and 3 black.
    if (static_cast<size_t>(index) >= mColors.size()) mColors.resize(index + 1, Color::Black());
    mColors[index] = color;
    Invalidate();
}

Color Widget::GetColorOr(int index, const Color& fallback) {
    if (index < 0 || static_cast<size_t>(index) >= mColors.size()) return fallback;
    return mColors[index];
}

Color Widget::GetColor(int index) { return GetColorOr(index, Color::Black()); }

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled) return;
    mDisabled = disabled;
    if (disabled && mWidgetManager) mWidgetManager->DetachWidget(this);
    Invalidate();
    // Re-enabling a widget under the pointer replays the last mouse position in absolute
    // coordinates, so hover state updates without waiting for movement.
    if (!disabled && mWidgetManager && mWidgetManager->mMouseIn) {
        const int x = mWidgetManager->mLastMouseX;
        const int y = mWidgetManager->mLastMouseY;
        const int ax = AbsoluteX();
        const int ay = AbsoluteY();
        if (x >= ax && y >= ay && x < ax + mWidth && y < ay + mHeight) mWidgetManager->MousePosition(x, y);
    }
}

void Widget::ShowHandCursor(bool show) {
    if (mWidgetManager && mWidgetManager->mApp) mWidgetManager->mApp->SetCursorNumber(show ? 1 : 0);
}

void Widget::SetBounds(const Rect& rect) { SetBounds(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Widget::SetBounds(int x, int y, int width, int height) {
    // Unchanged bounds return early, avoiding repaints and pointer rechecks.
    if (x == mX && y == mY && width == mWidth && height == mHeight) return;
    InvalidateFull();  // the old area
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    // Invalidates the new area.
    Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckPointer();
}

void Widget::MoveTo(int x, int y) { SetBounds(x, y, mWidth, mHeight); }

bool Widget::TakesFocus() { return mWantsFocus; }

void Widget::FocusGained() { mHasFocus = true; }

void Widget::FocusLost() { mHasFocus = false; }

void Widget::KeyPressed(int key) {
    // Only key 9 is handled. It moves focus to mTabNext, or to mTabPrev while mKeyDown[16] is set;
    // a missing neighbour leaves focus where it is.
    if (key != 9 || !mWidgetManager) return;
    if (mWidgetManager->mKeyDown[16]) {
        if (mTabPrev) mWidgetManager->SetFocusWidget(mTabPrev);
    } else if (mTabNext) {
        mWidgetManager->SetFocusWidget(mTabNext);
    }
}

void Widget::PointerDown(int x, int y, int code) {
    int button = 0, clicks = 0;
    DecodeClickCode(code, button, clicks);
    PointerDown(x, y, button, clicks);
}

void Widget::PointerUp(int x, int y, int code) {
    // The two-argument form runs before the decoded form, so overriding either one receives the
    // release.
    PointerUp(x, y);
    int button = 0, clicks = 0;
    DecodeClickCode(code, button, clicks);
    PointerUp(x, y, button, clicks);
}

// Tests in the parent's coordinates, on a half-open rectangle.
bool Widget::ContainsPoint(int x, int y) { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }

Rect Widget::GetInsetBounds() {
    return Rect(mX + mInsetLeft, mY + mInsetTop, mWidth - mInsetLeft - mInsetRight,
                mHeight - mInsetTop - mInsetBottom);
}

int Widget::CountDigits(int n) {
    // Widened to long long so the magnitude of the most negative int fits. The sign is not
    // counted: -1234 gives 4, and 0 gives 1.
    long long v = n < 0 ? -static_cast<long long>(n) : n;
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

} // namespace Vexa
