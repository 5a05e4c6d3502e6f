/*
 * Paints a dialog button from its component image, with a sub-rectangle chosen by state, and
 * centres the label over it. Without an image it falls back to the plain ButtonWidget look.
 */
#include "framework/widgets/DialogButton.h"

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/SysFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage) {
    mShowsHandCursor = true;
    SetColor(0, Color::White());
    SetColor(1, Color::White());
}

// The default label font is 12-point SansSerif, made with the manager's application when attached,
// otherwise the global one.
Font* DialogButton::CreateDefaultFont() {
    VexaAppBase* app = mWidgetManager && mWidgetManager->mApp ? mWidgetManager->mApp : gVexaApp;
    return new SysFont(app, "SansSerif", 12, 0, true);
}

void DialogButton::Paint(Graphics* g) {
    if (!mComponentImage) {
        ButtonWidget::Paint(g);
        return;
    }
    EnsureFont();
    const bool pressed = IsActivelyPressed();
    const int dx = pressed ? mTranslateX : 0;
    const int dy = pressed ? mTranslateY : 0;
    const Rect dest(dx, dy, mWidth, mHeight);
    // A zero-width normal part means the whole image is drawn as the box. Otherwise the part is
    // picked in the order disabled, pressed, over, each only when that state holds.
    if (mNormalRect.mWidth != 0) {
        Rect part = mNormalRect;
        if (mDisabled && mDisabledRect.mWidth > 0 && mDisabledRect.mHeight > 0) part = mDisabledRect;
        else if (pressed) part = mDownRect;
        else if (mIsOver) part = mOverRect;
        if (part.mWidth == 0) part = mNormalRect;  // a state without its own part looks normal
        g->DrawImageBox(part, dest, mComponentImage);
    } else {
        g->DrawImageBox(dest, mComponentImage);
    }
    if (!mFont || mLabel.empty()) return;
    const int ascent = mFont->GetAscent();
    const int x = (mWidth - mFont->StringWidth(mLabel)) / 2 + dx;
    // Example: height 24, ascent 12 and padding 0 give a baseline of (24 + 12 - 2 - 0 - 1) / 2 =
    // 16.
    const int y = dy + (mHeight + ascent - ascent / 6 - mFont->GetAscentPadding() - 1) / 2;
    g->SetColorizeImages(true);
    DrawLabel(g, GetColor(mIsOver ? 1 : 0), x, y);
}

} // namespace Vexa
