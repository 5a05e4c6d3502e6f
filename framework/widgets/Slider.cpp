/*
 * Implements a horizontal slider whose thumb position maps linearly to mValue, with ThumbX scaling
 * the free track length (slider width minus thumb width) by the value. The pointer hooks form a
 * small drag cycle. PointerDown grabs only inside the thumb and records the grab offset in mRelX.
 * PointerDrag turns the pointer position back into a clamped value while mDragging is set, and
 * PointerUp ends the drag and reports the value. Paint draws the track from three equal cells of
 * the track image, or a plain groove, then the thumb on top.
 */
#include "framework/widgets/Slider.h"

#include <algorithm>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

namespace {
constexpr int kCursorPointer = 0;
// The dragging cursor is shown over the thumb and during a drag; the pointer cursor is shown
// everywhere else.
constexpr int kCursorDragging = 2;
} // namespace

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mId(id), mListener(listener), mTrackImage(trackImage), mThumbImage(thumbImage) {}

int Slider::ThumbWidth() const { return mThumbImage ? mThumbImage->GetWidth() : mHeight; }

int Slider::ThumbHeight() const { return mThumbImage ? mThumbImage->GetHeight() : mHeight; }

// Truncates toward zero; width 200, thumb 20 and value 0.5 give (200 - 20) * 0.5 = 90.
int Slider::ThumbX() const { return static_cast<int>((mWidth - ThumbWidth()) * mValue); }

void Slider::SetCursor(int number) {
    // Does nothing until the slider is attached to a manager that has an app.
    if (mWidgetManager && mWidgetManager->mApp) mWidgetManager->mApp->SetCursorNumber(number);
}

void Slider::SetValue(double value) {
    // Not clamped here: ThumbX scales whatever is stored.
    mValue = value;
    // Full invalidation makes the parent repaint even if this widget is already marked dirty.
    InvalidateFull();
}

void Slider::PointerMove(int x, int /*y*/) {
    const int tx = ThumbX();
    // Uses the same half-open hit test as PointerDown, so the cursor changes exactly where a press
    // would grab.
    SetCursor(x >= tx && x < tx + ThumbWidth() ? kCursorDragging : kCursorPointer);
}

void Slider::PointerDown(int x, int y, int code) {
    // The code is not checked, so any button can grab the thumb.
    Widget::PointerDown(x, y, code);
    const int tx = ThumbX();
    if (x < tx || x >= tx + ThumbWidth()) return;  // the track itself does nothing
    SetCursor(kCursorDragging);
    mDragging = true;
    // Keeps the grab point under the pointer: thumb at 90 pressed at 95 gives mRelX 5, so dragging
    // to 105 puts the left edge at 100.
    mRelX = x - tx;
}

void Slider::PointerDrag(int x, int /*y*/) {
    if (!mDragging) return;
    const int range = mWidth - ThumbWidth();
    const double old = mValue;
    // A thumb as wide as the slider leaves no range, and the value pins to 0 instead of dividing
    // by zero. Width 200, thumb 20, mRelX 5, x 105 gives 100 / 180 ≈ 0.556.
    double value = range > 0 ? static_cast<double>(x - mRelX) / range : 0.0;
    mValue = std::clamp(value, 0.0, 1.0);
    // During a drag the listener hears only real changes.
    if (mValue != old) {
        if (mListener) mListener->OnSliderChanged(mId, mValue);
        InvalidateFull();
    }
}

void Slider::PointerUp(int /*x*/, int /*y*/) {
    mDragging = false;
    SetCursor(kCursorPointer);
    // Reports on every release, even without a drag or a change, so a listener can receive the
    // same value twice.
    if (mListener) mListener->OnSliderChanged(mId, mValue);
}

void Slider::PointerLeave() {
    // While dragging, the dragging cursor stays even after the pointer leaves.
    if (!mDragging) SetCursor(kCursorPointer);
}

void Slider::Paint(Graphics* g) {
    if (mTrackImage) {
        // The track image is cut into three equal columns; pixels left over by the integer
        // division are never drawn.
        const int c = mTrackImage->GetWidth() / 3;
        const int h = mTrackImage->GetHeight();
        const int ty = (mHeight - h) / 2;
        g->DrawImage(mTrackImage, 0, ty, Rect(0, 0, c, h));
        g->DrawImage(mTrackImage, mWidth - c, ty, Rect(2 * c, 0, c, h));
        if (c > 0) {
            g->PushState();
            // The clip keeps the last middle tile from covering the right cap.
            g->ClipRect(c, ty, mWidth - 2 * c, h);
            // This is the ceiling of middle width / c. With width 100 and c 10 it is 89 / 10 = 8
            // tiles for the 80-pixel middle; with width 105 it is 94 / 10 = 9, the last one
            // clipped.
            const int repeats = (mWidth - c - 1) / c;
            for (int i = 0; i < repeats; ++i) g->DrawImage(mTrackImage, c + i * c, ty, Rect(c, 0, c, h));
            g->PopState();
        }
    } else {
        // Plain look: a dark groove across the middle.
        g->SetColor(Color(80, 80, 80));
        g->FillRect(0, mHeight / 2 - 2, mWidth, 4);
    }
    const int tx = ThumbX();
    // Centred vertically; this is negative when the thumb is taller than the slider.
    const int thy = (mHeight - ThumbHeight()) / 2;
    if (mThumbImage) {
        g->DrawImage(mThumbImage, tx, thy);
    } else {
        g->SetColor(Color(212, 212, 212));
        g->FillRect(tx, thy, ThumbWidth(), ThumbHeight());
        g->SetColor(Color::Black());
        g->DrawRect(tx, thy, ThumbWidth() - 1, ThumbHeight() - 1);
    }
}

} // namespace Vexa
