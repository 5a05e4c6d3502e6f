/*
 * Implements an animated push button. A PlayCursor advances over an attached MohoAnim, and each
 * state picture is drawn through that animation at the cursor's position. Pointer events update
 * the down and over flags and forward them to the listener by button id. Tick fades the over
 * highlight in and out through overAlpha. Paint picks a picture, or a bevelled box when there are
 * no pictures, and draws the label. For mesh animations, DrawStatePicture records a hit box that
 * ContainsPoint and GetInsetBounds then use. Nothing is painted while the cursor is still waiting
 * out its start delay.
 */
#include "game/anim/MohoWidget.h"

#include <algorithm>

#include "framework/InputLimits.h"
#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/SysFont.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetManager.h"
#include "game/anim/MohoAnim.h"

MohoWidget::MohoWidget(int buttonId, Vexa::ButtonListener* buttonListener) : id(buttonId), listener(buttonListener) {
    cursor.speed = 1.0f;
    mHasAlpha = true;
    // Colour 0 is the label colour at rest and colour 1 is the label colour when hovered or
    // pressed.
    SetColor(0, Vexa::Color::Black());
    SetColor(1, Vexa::Color::Black());
}

// The widget owns its font, whether it was copied in SetFont or created by Paint.
MohoWidget::~MohoWidget() { delete font; }

void MohoWidget::Attach(MohoAnim* animation, int startFrame, int endFrame, float delay, float speed, bool loop) {
    cursor.Attach(animation, startFrame, endFrame, delay, speed, loop);
    Invalidate();
}

bool MohoWidget::HasMesh() const { return cursor.animation && cursor.animation->IsMesh(); }

void MohoWidget::SetFont(Vexa::Font* newFont) {
    delete font;
    font = newFont ? newFont->Duplicate() : nullptr;
    Invalidate();
}

bool MohoWidget::IsPressed() { return mIsDown && mIsOver && !mDisabled; }

// When nothing changes on hover (not down, no over look, and both label colours equal), the widget
// is not redrawn.
bool MohoWidget::HoverChangesLook() { return mIsDown || HasOver() || !(GetColor(0) == GetColor(1)); }

void MohoWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    // A redraw is needed only when a disabled look exists to show.
    if (HasDisabled()) Invalidate();
}

void MohoWidget::PointerEnter() {
    // With no fade-in, any highlight left over from a fade-out is dropped. Paint then takes the
    // solid over branch rather than blending.
    if (overAlphaFadeInSpeed == 0.0 && overAlpha > 0.0) overAlpha = 0.0;
    if (HoverChangesLook()) Invalidate();
    if (listener) listener->OnButtonHoverStart(id);
}

void MohoWidget::PointerLeave() {
    if (overAlphaSpeed == 0.0 && overAlpha > 0.0) overAlpha = 0.0;
    else if (overAlphaSpeed > 0.0 && overAlpha == 0.0) overAlpha = 1.0;  // fade out from full
    if (HoverChangesLook()) Invalidate();
    if (listener) listener->OnButtonHoverEnd(id);
}

void MohoWidget::PointerMove(int x, int y) {
    Widget::PointerMove(x, y);
    if (listener) listener->OnButtonHoverMove(id, x, y);
}

void MohoWidget::PointerDown(int x, int y, int code) {
    Widget::PointerDown(x, y, code);
    if (listener) listener->OnButtonPressed(id, code);
    Invalidate();
}

void MohoWidget::PointerUp(int x, int y) {
    Widget::PointerUp(x, y);
    // A release counts only when it happens over the widget while the application has focus.
    if (mIsOver && mWidgetManager && mWidgetManager->mHasFocus && listener) listener->OnButtonReleased(id);
    Invalidate();
}

bool MohoWidget::ContainsPoint(int x, int y) {
    if (!HasMesh()) return Widget::ContainsPoint(x, y);
    // The test is half-open and relative to the widget's origin. With mX 50 and a hit box of
    // 10..60, x from 60 up to 109 hits.
    return x >= mX + hitLeft && x < mX + hitRight && y >= mY + hitTop && y < mY + hitBottom;
}

Vexa::Rect MohoWidget::GetInsetBounds() {
    if (!HasMesh()) return Widget::GetInsetBounds();
    // Returns the hit box shrunk by the insets, placed at the widget's position.
    return Vexa::Rect(mX + mInsetLeft + hitLeft, mY + mInsetTop + hitTop,
                      hitRight - mInsetRight - mInsetLeft - hitLeft, hitBottom - mInsetBottom - mInsetTop - hitTop);
}

void MohoWidget::FadeIn() {
    if (overAlphaFadeInSpeed > 0.0 && overAlpha < 1.0) {
        // The highlight is capped at 1. At speed 0.3 it goes 0.3, 0.6, 0.9, 1.0.
        overAlpha = std::min(1.0, overAlpha + overAlphaFadeInSpeed);
        Invalidate();
    }
}

void MohoWidget::Tick() {
    Widget::Tick();
    if (mIsDown) {
        // OnButtonHeld is sent only while the pointer is still over the button.
        if (!mIsOver) return;  // dragged off: the highlight holds
        if (listener) listener->OnButtonHeld(id);
        FadeIn();
        return;
    }
    if (mIsOver) {
        FadeIn();
        return;
    }
    if (overAlpha > 0.0) {
        // The highlight fades out by overAlphaSpeed each update. At 0.25 it goes from 1 to 0 in
        // four updates.
        if (overAlphaSpeed > 0.0) overAlpha = std::max(0.0, overAlpha - overAlphaSpeed);
        else overAlpha = 0.0;
        Invalidate();
    }
}

void MohoWidget::TickFraction(double fraction) {
    // A moving picture needs drawing again; one resting on its last frame does not.
    const float before = cursor.position;
    const bool pending = cursor.pendingShow;
    // fraction is scaled by 0.01 before it reaches the cursor. A redraw happens when the position
    // moved or the cursor had been waiting to show.
    if (cursor.Advance(static_cast<float>(fraction * 0.01)) && (cursor.position != before || pending)) Invalidate();
}

void MohoWidget::DrawStatePicture(Vexa::Graphics* g, Vexa::Image* picture, const Vexa::Rect& /*rect*/, int dx,
                                  int dy) {
    MohoAnim* anim = cursor.animation;
    if (!anim || !picture) return;
    const float p = cursor.position;
    if (!anim->IsMesh()) {
        // A transform animation is always drawn at (0, 0), so dx and dy move only a mesh.
        anim->Draw(g, picture, p, 0.0f, 0.0f);
        return;
    }
    // The hit box follows the shape as drawn unpressed, kept within the drawable range so that the
    // widget's position can be added to it.
    const QuadCorners q = anim->Corners(p, 0.0f, 0.0f);
    // The box spans the outermost left corners (0 and 3) against the right corners (1 and 2), and
    // likewise for top and bottom. Corners with x values 100, 300, 310 and 90 give left 90 and
    // right 310.
    hitLeft = Vexa::Limits::TruncToDrawRange(std::min(q.x[0], q.x[3]));
    hitRight = Vexa::Limits::TruncToDrawRange(std::max(q.x[1], q.x[2]));
    hitTop = Vexa::Limits::TruncToDrawRange(std::min(q.y[0], q.y[3]));
    hitBottom = Vexa::Limits::TruncToDrawRange(std::max(q.y[1], q.y[2]));
    anim->Draw(g, picture, p, float(dx), float(dy));
}

void MohoWidget::Paint(Vexa::Graphics* g) {
    if (cursor.pendingShow) return;
    if (!font && !label.empty()) {
        // The fallback font is created only when a label needs drawing, using the manager's
        // application or else the global one.
        Vexa::VexaAppBase* app = mWidgetManager && mWidgetManager->mApp ? mWidgetManager->mApp : Vexa::gVexaApp;
        font = new Vexa::SysFont(app, "SansSerif", 10);
    }
    // inverted swaps the pressed and unpressed looks.
    const bool pressedLook = IsPressed() != inverted;
    int x = 0, y = 0;
    if (font) {
        const int textWidth = font->StringWidth(label);
        // Centred: a width of 100 with text 40 wide gives x = 30. Right-aligned gives 60. Any
        // other justify value leaves x at 0.
        if (labelJustify == 0) x = (mWidth - textWidth) / 2;
        else if (labelJustify == 1) x = mWidth - textWidth;
        const int ascent = font->GetAscent();
        // Places the baseline near the middle. An ascent of 12 and a height of 30 give (12 + 30 -
        // 2 - 1) / 2 = 19.
        y = (ascent + mHeight - ascent / 6 - 1) / 2;
    }
    g->SetFont(font);
    Vexa::Color labelColor;

    if (buttonPicture || pressedPicture) {
        if (!pressedLook) {
            if (mDisabled && HasDisabled()) {
                DrawStatePicture(g, disabledPicture, disabledRect, 0, 0);
            } else if (overAlpha > 0.0 && HasOver()) {
                // The over picture is blended onto the normal one at overAlpha. For example, 0.5
                // draws it at alpha 127.
                if (HasNormal()) DrawStatePicture(g, buttonPicture, normalRect, 0, 0);
                g->SetColorizeImages(true);
                g->SetColor(Vexa::Color(255, 255, 255, static_cast<int>(overAlpha * 255)));
                DrawStatePicture(g, overPicture, overRect, 0, 0);
                g->SetColorizeImages(false);
            } else if ((mIsOver || mIsDown) && HasOver()) {
                DrawStatePicture(g, overPicture, overRect, 0, 0);
            } else if (HasNormal()) {
                DrawStatePicture(g, buttonPicture, normalRect, 0, 0);
            }
            labelColor = GetColor(mIsOver ? 1 : 0);
        } else {
            if (HasPressed()) DrawStatePicture(g, pressedPicture, pressedRect, 0, 0);
            else if (HasOver()) DrawStatePicture(g, overPicture, overRect, 1, 1);
            else DrawStatePicture(g, buttonPicture, normalRect, 1, 1);
            labelColor = GetColor(1);
            // The label also moves one pixel right and down to look pushed in.
            ++x;
            ++y;
        }
    } else {
        auto line = [g](const Vexa::Color& c, int lx, int ly, int lw, int lh) {
            g->SetColor(c);
            g->FillRect(lx, ly, lw, lh);
        };
        const Vexa::Color white = Vexa::Color::White(), black = Vexa::Color::Black(), grey(132, 132, 132);
        // The default look is a grey face with a raised bevel: light top and left, dark bottom and
        // right, and a grey inner shadow.
        if (!noDefaultLook) line(Vexa::Color(212, 212, 212), 0, 0, mWidth, mHeight);
        if (!pressedLook) {
            if (!noDefaultLook) {
                line(white, 0, 0, mWidth - 1, 1);
                line(white, 0, 0, 1, mHeight - 1);
                line(black, 0, mHeight - 1, mWidth, 1);
                line(black, mWidth - 1, 0, 1, mHeight);
                line(grey, 1, mHeight - 2, mWidth - 2, 1);
                line(grey, mWidth - 2, 1, 1, mHeight - 2);
            }
            labelColor = GetColor(mIsOver ? 1 : 0);
        } else {
            if (!noDefaultLook) {
                // Pressed, the bevel's light and dark edges swap so the box looks sunk.
                line(black, 0, 0, mWidth - 1, 1);
                line(black, 0, 0, 1, mHeight - 1);
                line(white, 0, mHeight - 1, mWidth, 1);
                line(white, mWidth - 1, 0, 1, mHeight);
                line(grey, 1, 1, mWidth - 3, 1);
                line(grey, 1, 1, 1, mHeight - 3);
            }
            labelColor = black;
            ++x;
            ++y;
        }
    }
    g->SetColor(labelColor);
    g->DrawString(label, x, y);
}
