/*
 * Turns raw pointer, wheel, key and focus events into widget calls. The pointer position decides
 * the over widget through MousePosition, while the widget that got a button down becomes the
 * holder (mLastDownWidget) and takes the drags and releases until every bit in mDownButtons is
 * cleared; mActualDownButtons separately tracks the physical buttons. Keys and characters go to
 * the focus widget, Ctrl+Tab as a character goes to its own receiver, and mKeyDown remembers held
 * keys so that losing application focus can release them.
 */
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

// The held-button bit a click code stands for: 1 left, 2 right, 4 middle.
int ButtonBit(int code) {
    // Example: code 3 gives 4, any negative code gives 2, and every other code gives 1.
    if (code == 3) return 4;
    return code < 0 ? 2 : 1;
}

} // namespace

void WidgetManager::MousePosition(int x, int y) {
    // Computed before the stored position is overwritten.
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int localX = 0, localY = 0;
    Widget* widget = FindWidgetAt(x, y, localX, localY);
    // The same widget gets no PointerMove unless the pointer actually moved.
    if (widget == mOverWidget) {
        if (!moved) return;
    } else {
        LeaveOverWidget();
        mOverWidget = widget;
        if (widget) {
            widget->mIsOver = true;
            widget->PointerEnter();
            if (widget->mShowsHandCursor) widget->ShowHandCursor(true);
        }
    }
    // The enter handler may have changed the tree; the over widget is whatever survived it.
    if (mOverWidget) mOverWidget->PointerMove(localX, localY);
}

void WidgetManager::PointerDrag(int x, int y) {
    mMouseIn = true;
    mLastMouseX = x;
    mLastMouseY = y;
    // Callers only come here with a holder.
    Widget* holder = mLastDownWidget;
    // During a drag only the holder may stay the over widget.
    if (mOverWidget && mOverWidget != holder) LeaveOverWidget();
    holder->PointerDrag(x - holder->AbsoluteX(), y - holder->AbsoluteY());
    if (!mLastDownWidget) return;  // the drag handler let go of the mouse
    // The holder regains hover only while it is the widget under the pointer; no hand cursor is
    // shown on this path.
    if (FindWidgetAt(x, y) == mLastDownWidget) {
        if (!mOverWidget) {
            mOverWidget = mLastDownWidget;
            mOverWidget->mIsOver = true;
            mOverWidget->PointerEnter();
        }
    } else {
        LeaveOverWidget();
    }
}

void WidgetManager::HandlePointerMove(int x, int y) {
    RecordInput();
    // A holder without held buttons does not drag: plain movement follows.
    if (mLastDownWidget && mDownButtons) {
        PointerDrag(x, y);
        return;
    }
    mMouseIn = true;
    MousePosition(x, y);
}

void WidgetManager::HandlePointerDown(int x, int y, int code) {
    RecordInput();
    const int bit = ButtonBit(code);
    mActualDownButtons |= bit;
    // Brings hover up to date before the popup test and the down event.
    MousePosition(x, y);
    // A click outside the popup closes it. Example: a popup at 100, 100 sized 50 by 20 and a click
    // at 150, 110: 150 is not below 150, so the popup is removed.
    if (mPopupWidget) {
        Widget* popup = mPopupWidget;
        const int px = popup->AbsoluteX();
        const int py = popup->AbsoluteY();
        if (!(x >= px && y >= py && x < px + popup->mWidth && y < py + popup->mHeight)) {
            mPopupWidget = nullptr;
            if (popup->mParent) popup->mParent->RemoveChild(popup);
        }
    }
    // Searched again, as removing the popup may have changed what lies under the point.
    int localX = 0, localY = 0;
    Widget* widget = FindWidgetAt(x, y, localX, localY);
    if (mLastDownWidget) {
        // A widget already holding a button keeps the mouse.
        widget = mLastDownWidget;
        localX = x - widget->AbsoluteX();
        localY = y - widget->AbsoluteY();
    }
    mLastDownButtonId = code < 0 ? -1 : (code == 3 ? 2 : 1);
    // With no holder and nothing under the point this stays null and the click is dropped.
    mLastDownWidget = widget;
    if (!widget) return;
    // The bit is only recorded with a holder: a stray bit would keep the next holder forever.
    mDownButtons |= bit;
    // Focus moves before PointerDown, so the handler sees the widget focused.
    if (widget->TakesFocus()) SetFocusWidget(widget);
    widget->mIsDown = true;
    widget->PointerDown(localX, localY, code);
}

void WidgetManager::HandlePointerUp(int x, int y, int code) {
    RecordInput();
    const int bit = ButtonBit(code);
    mActualDownButtons &= ~bit;
    // Releases of buttons not held on the holder only clear the physical bit.
    if (mLastDownWidget && (mDownButtons & bit)) {
        Widget* widget = mLastDownWidget;
        mDownButtons &= ~bit;
        // The holder is dropped before PointerUp once its last button is up, so the handler sees
        // no holder.
        if (!mDownButtons) mLastDownWidget = nullptr;
        widget->mIsDown = false;
        widget->PointerUp(x - widget->AbsoluteX(), y - widget->AbsoluteY(), code);
    }
    // Hover is recomputed after the release, now that no holder may be pinning it.
    MousePosition(x, y);
}

void WidgetManager::HandlePointerExit() {
    RecordInput();
    mMouseIn = false;
    LeaveOverWidget();
}

void WidgetManager::HandlePointerExit(int x, int y) {
    // Buttons released after this (on losing focus) are released where the pointer went.
    mLastMouseX = x;
    mLastMouseY = y;
    HandlePointerExit();
}

void WidgetManager::HandleWheel(int delta) {
    RecordInput();
    // The wheel goes to the focus widget, not to the widget under the pointer.
    if (mFocusWidget) mFocusWidget->WheelTurned(delta);
}

void WidgetManager::RecheckPointer() {
    // While a button is held only hover may be lost; otherwise, with the pointer inside, hover is
    // recomputed at the last position.
    if (mLastDownWidget) {
        if (mOverWidget && FindWidgetAt(mLastMouseX, mLastMouseY) != mLastDownWidget) LeaveOverWidget();
    } else if (mMouseIn) {
        MousePosition(mLastMouseX, mLastMouseY);
    }
}

void WidgetManager::ReleaseHolder() {
    Widget* widget = mLastDownWidget;
    const int held = mDownButtons;
    // Cleared before the calls, so a nested release finds no holder.
    mLastDownWidget = nullptr;
    mDownButtons = 0;
    if (!widget) return;
    const int x = mLastMouseX - widget->AbsoluteX();
    const int y = mLastMouseY - widget->AbsoluteY();
    widget->mIsDown = false;
    // Each held bit is turned back into its click code: 1 to 1, 2 to -1, 4 to 3.
    if (held & 1) widget->PointerUp(x, y, 1);
    if (held & 2) widget->PointerUp(x, y, -1);
    if (held & 4) widget->PointerUp(x, y, 3);
}

void WidgetManager::ReleaseHeldButtons() { ReleaseHolder(); }

void WidgetManager::HandleKeyDown(int key) {
    RecordInput();
    // Keys outside 0 to 254 are passed on but not remembered.
    if (key >= 0 && key < 255) mKeyDown[key] = true;
    if (mFocusWidget) mFocusWidget->KeyPressed(key);
}

void WidgetManager::HandleKeyUp(int key) {
    RecordInput();
    if (key >= 0 && key < 255) mKeyDown[key] = false;
    if (key == 9 && mKeyDown[17]) return;  // Ctrl+Tab goes to its receiver as a character only
    if (mFocusWidget) mFocusWidget->KeyReleased(key);
}

void WidgetManager::HandleChar(int ch) {
    RecordInput();
    // Ctrl+Tab reaches only its receiver and is dropped when there is none.
    if (ch == 9 && mKeyDown[17]) {
        if (mCtrlTabReceiver) mCtrlTabReceiver->CharTyped(9);
        return;
    }
    if (mFocusWidget) mFocusWidget->CharTyped(ch);
}

void WidgetManager::HandleFocusLost() {
    if (!mHasFocus) return;
    // Physical buttons are forgotten; the holder keeps its buttons.
    mActualDownButtons = 0;
    for (int key = 0; key < 255; ++key) {
        if (!mKeyDown[key]) continue;
        mKeyDown[key] = false;
        // Keys go in ascending order, so Tab (9) is handled while Ctrl (17) still reads as held
        // and its release stays suppressed.
        if (key == 9 && mKeyDown[17]) continue;
        if (mFocusWidget) mFocusWidget->KeyReleased(key);
    }
    mHasFocus = false;
    // The focus widget stays set, so HandleFocusGained can give focus back to it.
    if (mFocusWidget) mFocusWidget->FocusLost();
}

void WidgetManager::HandleFocusGained() {
    if (mHasFocus) return;
    mHasFocus = true;
    if (mFocusWidget) mFocusWidget->FocusGained();
}

void WidgetManager::ClearKeyStates() {
    // Forgets held keys without sending any releases.
    for (bool& down : mKeyDown) down = false;
}

} // namespace Vexa
