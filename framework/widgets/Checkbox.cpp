/*
 * A two-state toggle that flips on press and notifies its CheckboxListener by id. It paints from
 * whole images, from parts of the unchecked image, or as a drawn box with an X.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/CheckboxListener.h"

namespace Vexa {

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener)
    : mId(id), mListener(listener), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    mShowsHandCursor = true;
}

// With notify false, code can set the state without calling the listener.
void Checkbox::SetCheckState(bool checked, bool notify) {
    mChecked = checked;
    if (notify && mListener) mListener->OnCheckboxChanged(mId, mChecked);
    Invalidate();
}

void Checkbox::PointerDown(int x, int y, int code) {
    Widget::PointerDown(x, y, code);
    // The toggle happens on the press, so pressing and dragging away still toggles.
    mChecked = !mChecked;
    if (mListener) mListener->OnCheckboxChanged(mId, mChecked);
    Invalidate();
}

void Checkbox::Paint(Graphics* g) {
    // A zero-width checked rect means two whole images are used; otherwise the unchecked image
    // serves as a sheet holding both parts.
    if (mCheckedRect.mWidth == 0) {
        if (mUncheckedImage && mCheckedImage) {
            g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
            return;
        }
    } else if (mUncheckedImage) {
        g->DrawImage(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
        return;
    }
    if (mUncheckedImage || mCheckedImage) return;  // one image and no part of it to show

    // The outline fill is covered by the background inset one pixel, leaving a 1-pixel border.
    g->SetColor(mOutlineColor);
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(mBkgColor);
    g->FillRect(1, 1, mWidth - 2, mHeight - 2);
    if (mChecked) {
        g->SetColor(mCheckColor);
        // Two diagonals across the inner area draw the check.
        g->DrawLine(1, 1, mWidth - 2, mHeight - 2);
        g->DrawLine(mWidth - 1, 1, 1, mHeight - 2);
    }
}

} // namespace Vexa
