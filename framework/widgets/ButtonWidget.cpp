/*
 * A push button that reports to its ButtonListener by id and paints from state images or a grey
 * bevel. The pointer handlers notify the listener and request redraws. Tick moves mOverAlpha each
 * update, toward 1 while hovered and toward 0 after leaving, and Paint blends the over image by
 * that amount. The button owns its font: SetFont stores a duplicate, the destructor deletes it,
 * and the first Paint of a labelled button creates a default font.
 */
#include "framework/widgets/ButtonWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/SysFont.h"
#include "framework/app/VexaAppBase.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
    mHasAlpha = true;
    // Colour 0 is drawn normally and colour 1 on hover or press. Starting both black means
    // hovering alone does not change the label.
    SetColor(0, Color::Black());
    SetColor(1, Color::Black());
}

ButtonWidget::~ButtonWidget() { delete mFont; }

void ButtonWidget::SetFont(Font* font) {
    delete mFont;
    mFont = font ? font->Duplicate() : nullptr;
    Invalidate();
}

Font* ButtonWidget::CreateDefaultFont() {
    // Uses the manager's app when the button is attached, else gVexaApp.
    VexaAppBase* app = mWidgetManager && mWidgetManager->mApp ? mWidgetManager->mApp : gVexaApp;
    return new SysFont(app, "SansSerif", 10);
}

void ButtonWidget::EnsureFont() {
    if (!mFont && !mLabel.empty()) mFont = CreateDefaultFont();
}

int ButtonWidget::LabelX() {
    if (!mFont) return 0;
    const int textWidth = mFont->StringWidth(mLabel);
    // Width 100 with text 40 gives 30 centred and 60 right-aligned.
    if (mLabelJustify == 0) return (mWidth - textWidth) / 2;
    if (mLabelJustify == 1) return mWidth - textWidth;
    return 0;
}

int ButtonWidget::LabelY() {
    if (!mFont) return 0;
    const int ascent = mFont->GetAscent();
    // Height 20 with ascent 12 gives (20 - 2 + 12 - 1) / 2 = 14.
    return (mHeight - ascent / 6 + ascent - 1) / 2;
}

bool ButtonWidget::IsActivelyPressed() { return mIsDown && mIsOver && !mDisabled; }

bool ButtonWidget::HoverChangesLook() {
    const Color c0 = GetColor(0), c1 = GetColor(1);
    return mIsDown || HasOver() || !(c0 == c1);
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    // Redraws only when there is a disabled image or part to show.
    if (HasDisabled()) Invalidate();
}

void ButtonWidget::PointerEnter() {
    // With no fade-in, leftover alpha from a fade-out is dropped, so Paint shows the plain over
    // image instead of a blend.
    if (mOverAlphaFadeInSpeed == 0.0 && mOverAlpha > 0.0) mOverAlpha = 0.0;
    if (HoverChangesLook()) Invalidate();
    if (mListener) mListener->OnButtonHoverStart(mId);
}

void ButtonWidget::PointerLeave() {
    if (mOverAlphaSpeed == 0.0 && mOverAlpha > 0.0) mOverAlpha = 0.0;
    else if (mOverAlphaSpeed > 0.0 && mOverAlpha == 0.0) mOverAlpha = 1.0;  // fade out from full
    if (HoverChangesLook()) Invalidate();
    if (mListener) mListener->OnButtonHoverEnd(mId);
}

void ButtonWidget::PointerMove(int x, int y) {
    if (mListener) mListener->OnButtonHoverMove(mId, x, y);
}

void ButtonWidget::PointerDown(int x, int y, int code) {
    Widget::PointerDown(x, y, code);
    // The click count goes to the two-argument overload, whose default forwards to the
    // one-argument form.
    if (mListener) mListener->OnButtonPressed(mId, code);
    Invalidate();
}

void ButtonWidget::PointerUp(int /*x*/, int /*y*/) {
    // A click counts only when the mouse comes up over the button in the focused window.
    if (mIsOver && mWidgetManager && mWidgetManager->mHasFocus && mListener) mListener->OnButtonReleased(mId);
    Invalidate();
}

void ButtonWidget::FadeIn() {
    if (mOverAlphaFadeInSpeed > 0.0 && mOverAlpha < 1.0) {
        // A speed of 0.25 reaches 1 in four updates; the result is clamped at 1.
        mOverAlpha += mOverAlphaFadeInSpeed;
        if (mOverAlpha > 1.0) mOverAlpha = 1.0;
        Invalidate();
    }
}

void ButtonWidget::Tick() {
    Widget::Tick();
    if (mIsDown) {
        if (!mIsOver) return;  // dragged off: the highlight holds
        // Sent on every update while the button is held over itself.
        if (mListener) mListener->OnButtonHeld(mId);
        FadeIn();
        return;
    }
    if (mIsOver) {
        FadeIn();
        return;
    }
    if (mOverAlpha > 0.0) {
        // A speed of 0.1 fades from 1 to 0 in ten updates.
        if (mOverAlphaSpeed > 0.0) mOverAlpha -= mOverAlphaSpeed;
        else mOverAlpha = 0.0;
        if (mOverAlpha < 0.0) mOverAlpha = 0.0;
        Invalidate();
    }
}

void ButtonWidget::DrawStateImage(Graphics* g, Image* image, const Rect& rect, int x, int y) {
    if (rect.mWidth != 0) {
        if (mNormalImage) g->DrawImage(mNormalImage, x, y, rect);
    } else if (image) {
        g->DrawImage(image, x, y);
    }
}

void ButtonWidget::DrawLabel(Graphics* g, const Color& color, int x, int y) {
    if (!mFont || mLabel.empty()) return;
    g->SetFont(mFont);
    g->SetColor(color);
    g->DrawString(mLabel, x, y);
}

void ButtonWidget::Paint(Graphics* g) {
    if (mNoDraw) return;
    EnsureFont();
    const int x = LabelX();
    const int y = LabelY();
    // mInverted flips which look counts as pressed.
    const bool pressedLook = IsActivelyPressed() != mInverted;

    if (mNormalImage || mDownImage) {
        if (pressedLook) {
            if (HasDown()) DrawStateImage(g, mDownImage, mDownRect, 0, 0);
            else if (HasOver()) DrawStateImage(g, mOverImage, mOverRect, 1, 1);
            else DrawStateImage(g, mNormalImage, mNormalRect, 1, 1);
            DrawLabel(g, GetColor(1), x + 1, y + 1);
            return;
        }
        if (mDisabled && HasDisabled()) {
            DrawStateImage(g, mDisabledImage, mDisabledRect, 0, 0);
        } else if (mOverAlpha > 0.0 && HasOver()) {
            DrawStateImage(g, mNormalImage, mNormalRect, 0, 0);
            g->SetColorizeImages(true);
            // Tints the over image white at mOverAlpha, e.g. 0.5 gives alpha 127, layered over the
            // normal image.
            g->SetColor(Color(255, 255, 255, static_cast<int>(mOverAlpha * 255)));
            DrawStateImage(g, mOverImage, mOverRect, 0, 0);
            g->SetColorizeImages(false);
        } else if ((mIsOver || mIsDown) && HasOver()) {
            DrawStateImage(g, mOverImage, mOverRect, 0, 0);
        } else {
            DrawStateImage(g, mNormalImage, mNormalRect, 0, 0);
        }
    } else {
        if (!mNoFrame) {
            g->SetColor(Color(212, 212, 212));
            g->FillRect(0, 0, mWidth, mHeight);
        }
        if (pressedLook) {
            if (!mNoFrame) {
                // Sunken frame: black outline with a grey line along the inner top and left.
                g->SetColor(Color::Black());
                g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
                g->SetColor(Color(132, 132, 132));
                g->FillRect(1, 1, mWidth - 3, 1);
                g->FillRect(1, 1, 1, mHeight - 3);
            }
            DrawLabel(g, Color::Black(), x + 1, y + 1);
            return;
        }
        if (!mNoFrame) {
            // Raised frame: white top and left, black bottom and right, with a grey inner shadow.
            g->SetColor(Color::White());
            g->FillRect(0, 0, mWidth - 1, 1);
            g->FillRect(0, 0, 1, mHeight - 1);
            g->SetColor(Color::Black());
            g->FillRect(0, mHeight - 1, mWidth, 1);
            g->FillRect(mWidth - 1, 0, 1, mHeight);
            g->SetColor(Color(132, 132, 132));
            g->FillRect(1, mHeight - 2, mWidth - 2, 1);
            g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
        }
    }
    // The label uses colour 1 while hovered, else colour 0.
    DrawLabel(g, GetColor(mIsOver ? 1 : 0), x, y);
}

} // namespace Vexa
