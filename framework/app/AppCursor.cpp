/*
 * Decides and applies the mouse cursor. The setters store a cursor number, a custom image per
 * number or an override cursor, and each then calls RefreshCursor. RefreshCursor packs the current
 * state into CursorInputs and lets ChooseCursor pick what to show. It then hands any software
 * cursor image to the display and sets the platform cursor. While the two mask-built hand cursors
 * exist they stand in for numbers 1 and 2; other numbers map to system shapes.
 */
#include "framework/app/VexaAppBase.h"

#include "framework/app/BuiltInCursors.h"
#include "framework/app/CursorChoice.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/platform/PlatformCursor.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

void VexaAppBase::CreateBuiltInCursors() {
    const CursorMasks hand = HandCursorMasks();
    const CursorMasks dragging = DraggingHandCursorMasks();
    mHandCursor = CreateMaskCursor(hand.mData, hand.mMask, kCursorSize, kCursorSize, hand.mHotX, hand.mHotY);
    mDraggingHandCursor = CreateMaskCursor(dragging.mData, dragging.mMask, kCursorSize, kCursorSize,
                                           dragging.mHotX, dragging.mHotY);
}

void VexaAppBase::FreeBuiltInCursors() {
    FreeCursor(mHandCursor);
    FreeCursor(mDraggingHandCursor);
    // Nulled so CursorForNumber falls back to the system hand shape rather than returning a freed
    // cursor.
    mHandCursor = mDraggingHandCursor = nullptr;
}

void VexaAppBase::SetCursorNumber(int n) {
    mCursorNum = n;
    RefreshCursor();
}

void VexaAppBase::SetCustomCursor(int number, Image* image) {
    // Out-of-range numbers are ignored, which keeps mCustomCursors indexing within bounds.
    if (number < 0 || number >= kCursorCount) return;
    mCustomCursors[number] = image;
    RefreshCursor();
}

void VexaAppBase::SetCursorOverride(PlatformCursor* cursor) {
    mCursorOverride = cursor;
    RefreshCursor();
}

PlatformCursor* VexaAppBase::CursorForNumber(int n) const {
    static constexpr SystemCursor kShapes[kCursorCount] = {
        SystemCursor::Arrow,    SystemCursor::Hand,     SystemCursor::Hand,   SystemCursor::IBeam,
        SystemCursor::NotAllowed, SystemCursor::Move,   SystemCursor::SizeNESW, SystemCursor::SizeNS,
        SystemCursor::SizeNWSE, SystemCursor::SizeWE,   SystemCursor::Wait,   SystemCursor::Arrow,
        SystemCursor::Arrow};
    if (n == 1 && mHandCursor) return mHandCursor;
    if (n == 2 && mDraggingHandCursor) return mDraggingHandCursor;
    // Any number outside 0 .. kCursorCount - 1 uses entry 0, the arrow; for example, -1 shows an
    // arrow.
    return GetSystemCursor(kShapes[(n >= 0 && n < kCursorCount) ? n : 0]);
}

void VexaAppBase::RefreshCursor() {
    if (!mDisplay) return;
    // Clamped the same way, so mCustomCursors[n] below never reads outside the array.
    const int n = (mCursorNum >= 0 && mCursorNum < kCursorCount) ? mCursorNum : 0;
    CursorInputs in;
    in.mHidden = mHidden;
    in.mMouseInside = mWidgetManager->mMouseIn;
    in.mPlayingDemo = IsPlayingDemo();
    // The real pointer is read only while a demo plays; otherwise mRealMouseInside is not set
    // here.
    if (in.mPlayingDemo) {
        int x = 0, y = 0;
        in.mRealMouseInside = ReadPointer(x, y);
    }
    in.mCustomCursorsEnabled = mCustomCursorsEnabled;
    in.mHasCustomImage = mCustomCursors[n] != nullptr;
    in.mHasOverride = mCursorOverride != nullptr;
    in.mNumber = n;
    const CursorChoice choice = ChooseCursor(in);

    // A changed software cursor image forces the next present, because DrawIfNeeded presents on
    // mForceRedraw even when nothing was drawn.
    if (mDisplay->SetCursorImage(choice.mSoftwareImage ? mCustomCursors[n] : nullptr)) mForceRedraw = true;
    PlatformCursor* shown = nullptr;
    switch (choice.mShown) {
    case CursorShown::Arrow: shown = GetSystemCursor(SystemCursor::Arrow); break;
    case CursorShown::NotAllowed: shown = GetSystemCursor(SystemCursor::NotAllowed); break;
    case CursorShown::Override: shown = mCursorOverride; break;
    case CursorShown::Numbered: shown = CursorForNumber(n); break;
    case CursorShown::None: break;
    }
    mSystemCursorVisible = choice.mShown != CursorShown::None;
    // For CursorShown::None, UseCursor receives nullptr.
    UseCursor(shown);
}

} // namespace Vexa
