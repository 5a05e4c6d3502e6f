/*
 * Builds, lays out, paints and drags a dialog panel, and passes its buttons' presses to the dialog
 * listener. The constructor creates none, one or two DialogButton objects depending on the button
 * mode. OnAttach adds them to the widget manager, PlaceButtonsAbove keeps them directly over the
 * dialog, and SetBounds moves them along the bottom edge. MeasureHeightFor and Paint go through
 * the same header, wrapped lines, footer and buttons, so the measured height fits the painted
 * content only while their spacings agree. RunUntilAnswered runs the application loop and reads a
 * shared Fate record, so it still gets an answer if the dialog is deleted while it waits.
 */
#include "framework/widgets/Dialog.h"

#include <algorithm>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/SysFont.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

namespace {

// Header, text, footer, button label, button label while over, panel fill, panel outline.
const int kDefaultColors[7][3] = {
    {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {80, 80, 80}, {255, 255, 255},
};

// Cursor numbers passed to the application's SetCursorNumber: one while idle, one while dragging.
constexpr int kCursorPointer = 0;
constexpr int kCursorDragging = 2;
// How far a dragged dialog may leave the screen on each side.
constexpr int kOffScreen = 8;

} // namespace

// The dialog listener starts as the global application object. The seven default colours fill
// mColors in order, so indices 0 to 6 follow the list on kDefaultColors.
Dialog::Dialog(Image* componentImage, Image* buttonComponentImage, int dialogId, bool modal,
               const std::string& header, const std::string& lines, const std::string& footer, int buttonMode)
    : mId(dialogId), mIsModal(modal), mDialogListener(gVexaApp), mComponentImage(componentImage),
      mButtonMode(buttonMode), mDialogHeader(header), mDialogLines(lines), mDialogFooter(footer) {
    mHasAlpha = true;
    mHasTransparencies = true;
    mPriority = 1;
    for (const auto& c : kDefaultColors) mColors.emplace_back(c[0], c[1], c[2]);
    // Labels on the plain grey buttons must be dark.
    if (!buttonComponentImage) mColors[3] = mColors[4] = Color::Black();
    // Without a button image the button height keeps its default of 24.
    if (buttonComponentImage) mButtonHeight = buttonComponentImage->GetHeight();

    // Each button reports to the dialog as its ButtonListener. It takes label colour 3 as its
    // colour 0 and label colour 4 as its colour 1.
    auto makeButton = [&](int id, const std::string& label) {
        auto* button = new DialogButton(buttonComponentImage, id, this);
        button->mLabel = label;
        button->SetColor(0, mColors[3]);
        button->SetColor(1, mColors[4]);
        return button;
    };
    // OK and CANCEL share the ids of YES and NO (1000 and 1001), so OnButtonReleased accepts
    // either pair. BUTTONS_FOOTER makes one button labelled with the footer text, and that text is
    // then not painted as its own line. BUTTONS_NONE and any other mode make no buttons.
    switch (buttonMode) {
    case BUTTONS_YES_NO:
        mYesButton = makeButton(ID_YES, "YES");
        mNoButton = makeButton(ID_NO, "NO");
        break;
    case BUTTONS_OK_CANCEL:
        mYesButton = makeButton(ID_OK, "OK");
        mNoButton = makeButton(ID_CANCEL, "CANCEL");
        break;
    case BUTTONS_FOOTER:
        mYesButton = makeButton(ID_OK, footer);
        break;
    default:
        break;
    }
}

// The fate record is written before anything is freed. A RunUntilAnswered still waiting on this
// dialog reads the result from it after the dialog is gone.
Dialog::~Dialog() {
    mFate->mDeleted = true;
    mFate->mResult = mResult;
    delete mYesButton;
    delete mNoButton;
    mYesButton = mNoButton = nullptr;
    delete mHeaderFont;
    delete mLinesFont;
}

// Only the buttons that the button mode created receive the font.
void Dialog::UseButtonFont(Font* font) {
    if (mYesButton) mYesButton->SetFont(font);
    if (mNoButton) mNoButton->SetFont(font);
}

// A null font leaves mHeaderFont empty, so the next EnsureFonts creates the 14-point SansSerif
// default.
void Dialog::UseHeaderFont(Font* font) {
    delete mHeaderFont;
    mHeaderFont = font ? font->Duplicate() : nullptr;
    Invalidate();
}

void Dialog::UseBodyFont(Font* font) {
    delete mLinesFont;
    mLinesFont = font ? font->Duplicate() : nullptr;
    Invalidate();
}

// Uses the manager's application when attached and the global one otherwise. The header gets 14
// point and the body 12 point.
void Dialog::EnsureFonts() {
    VexaAppBase* app = mWidgetManager && mWidgetManager->mApp ? mWidgetManager->mApp : gVexaApp;
    if (!mHeaderFont) mHeaderFont = new SysFont(app, "SansSerif", 14);
    if (!mLinesFont) mLinesFont = new SysFont(app, "SansSerif", 12);
}

// Adds up the same parts that Paint draws. Example with the default insets (border 0, content 24):
// an empty dialog gives 48. A header of height 16 with ascent padding 2 adds 14, giving 62. A yes
// button then adds 8 spacing, 24 height and 8 more, giving 102.
int Dialog::MeasureHeightFor(int width) {
    EnsureFonts();
    int h = mContentInsets.mTop + mContentInsets.mBottom + mBorderInsets.mBottom + mBorderInsets.mTop;
    bool anything = false;
    if (!mDialogHeader.empty()) {
        h += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
        anything = true;
    }
    if (!mDialogLines.empty()) {
        if (anything) h += mSpaceAfterHeader;
        Graphics g;
        g.SetFont(mLinesFont);
        // Matches the text box in Paint, which starts 2 pixels in and is 4 pixels narrower.
        const int textWidth = width - mContentInsets.mRight - mContentInsets.mLeft - mBorderInsets.mRight -
                              mBorderInsets.mLeft - 4;
        h += MeasureWrappedHeight(&g, textWidth, mDialogLines, mLineSpacingOffset);
        anything = true;
    }
    // In footer mode the footer is the button's label, so no footer line is counted.
    if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        if (anything) h += 8;
        h += mHeaderFont->GetLineSpacing();
        anything = true;
    }
    if (mYesButton) {
        if (anything) h += 8;
        h += mButtonHeight + 8;
    }
    return h;
}

// The no button is placed above the yes button, so the stacking order is dialog, yes, no.
void Dialog::PlaceButtonsAbove() {
    if (!mWidgetManager) return;
    if (mYesButton) mWidgetManager->PlaceAbove(mYesButton, this);
    if (mNoButton) mWidgetManager->PlaceAbove(mNoButton, mYesButton ? static_cast<Widget*>(mYesButton) : this);
}

// The buttons join the manager as separate top-level children, not as parts painted by the dialog.
void Dialog::OnAttach(WidgetManager* manager) {
    Widget::OnAttach(manager);
    if (mYesButton) manager->AddChild(mYesButton);
    if (mNoButton) manager->AddChild(mNoButton);
    PlaceButtonsAbove();
}

// The buttons are removed before the base detach, the reverse of the order in OnAttach.
void Dialog::OnDetach(WidgetManager* manager) {
    if (mYesButton) manager->RemoveChild(mYesButton);
    if (mNoButton) manager->RemoveChild(mNoButton);
    Widget::OnDetach(manager);
}

// Re-stacks the buttons so that they stay directly above the dialog when its place in the stacking
// order changes.
void Dialog::OnReordered() { PlaceButtonsAbove(); }

// Colours 3 and 4 are the button label colours and go on to the buttons as their colours 0 and 1.
void Dialog::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
    if (index == 3 || index == 4) {
        if (mYesButton) mYesButton->SetColor(index - 3, color);
        if (mNoButton) mNoButton->SetColor(index - 3, color);
    }
}

void Dialog::SetBounds(int x, int y, int width, int height) {
    Widget::SetBounds(x, y, width, height);
    LayoutButtons();
}

// Buttons sit against the bottom inset, in the same coordinates as mX and mY. Example with two
// buttons, an inner width of 252, no side padding and spacing 8: each button is (252 - 8) / 2 =
// 122 wide, and NO starts 130 pixels right of YES. A single button takes the whole inner width.
void Dialog::LayoutButtons() {
    const int y = mY + mHeight - mContentInsets.mBottom - mBorderInsets.mBottom - mButtonHeight;
    const int left = mX + mBorderInsets.mLeft + mContentInsets.mLeft;
    const int inner = mWidth - mContentInsets.mRight - mBorderInsets.mRight - mBorderInsets.mLeft - mContentInsets.mLeft;
    if (mYesButton && mNoButton) {
        const int w = (inner - 2 * mButtonSidePadding - mButtonHorzSpacing) / 2;
        const int yesX = left + mButtonSidePadding;
        mYesButton->SetBounds(yesX, y, w, mButtonHeight);
        mNoButton->SetBounds(yesX + w + mButtonHorzSpacing, y, w, mButtonHeight);
    } else if (mYesButton) {
        mYesButton->SetBounds(left, y, inner, mButtonHeight);
    }
}

// The panel is either a nine-part box drawn from the component image, or an outline, a fill and a
// half-transparent shadow strip at fixed offsets.
void Dialog::Paint(Graphics* g) {
    EnsureFonts();
    const Rect panel(mBorderInsets.mLeft, mBorderInsets.mTop, mWidth - mBorderInsets.mRight - mBorderInsets.mLeft,
                     mHeight - mBorderInsets.mBottom - mBorderInsets.mTop);
    if (mComponentImage) {
        g->DrawImageBox(panel, mComponentImage);
    } else {
        g->SetColor(GetColor(6));
        g->DrawRect(12, 12, mWidth - 25, mHeight - 25);
        g->SetColor(GetColor(5));
        g->FillRect(13, 13, mWidth - 26, mHeight - 26);
        g->SetColor(Color(0, 0, 0, 128));
        g->FillRect(mWidth - 12, 24, 12, mHeight - 36);
        g->FillRect(24, mHeight - 12, mWidth - 24, 12);
    }

    // y moves down past the header. The body's height, returned by DrawWrappedText, then places
    // the footer.
    int y = mContentInsets.mTop + mBorderInsets.mTop;
    if (!mDialogHeader.empty()) {
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(0));
        const int padding = mHeaderFont->GetAscentPadding();
        DrawCenteredLine(g, y + mHeaderFont->GetAscent() - padding, mDialogHeader);
        y += mHeaderFont->GetHeight() - padding + mSpaceAfterHeader;
    }
    int textHeight = 0;
    if (!mDialogLines.empty()) {
        g->SetFont(mLinesFont);
        g->SetColor(GetColor(1));
        const Rect box(mBorderInsets.mLeft + mContentInsets.mLeft + 2, y,
                       mWidth - mContentInsets.mRight - mBorderInsets.mLeft - mContentInsets.mLeft -
                           mBorderInsets.mRight - 4,
                       0);
        textHeight = DrawWrappedText(g, box, mDialogLines, mLineSpacingOffset, mTextAlign);
    }
    if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(2));
        DrawCenteredLine(g, y + textHeight + mHeaderFont->GetLineSpacing() + 8, mDialogFooter);
    }
}

void Dialog::SetCursor(int number) {
    if (mWidgetManager && mWidgetManager->mApp) mWidgetManager->mApp->SetCursorNumber(number);
}

// Only code 1 starts a drag. The grab point is stored in the dialog's own coordinates, since
// PointerDrag adds it back to mX and mY.
void Dialog::PointerDown(int x, int y, int code) {
    Widget::PointerDown(x, y, code);
    if (code != 1) return;
    SetCursor(kCursorDragging);
    mDragging = true;
    mDragMouseX = x;
    mDragMouseY = y;
}

// Example on an 800-wide screen with a 300-wide dialog: X is limited to -8..508. If the pointer
// asks for 600, the dialog stops at 508 and the grab point shifts 92 pixels right. The grab point
// is kept between 8 and the width minus 9.
void Dialog::PointerDrag(int x, int y) {
    if (!mDragging) return;
    const int screenWidth = mWidgetManager ? mWidgetManager->mWidth : 0;
    const int screenHeight = mWidgetManager ? mWidgetManager->mHeight : 0;
    const int wantX = mX + x - mDragMouseX;
    const int wantY = mY + y - mDragMouseY;
    // The right and bottom limits first, so that a dialog larger than the screen keeps its top left.
    const int newX = std::max(-kOffScreen, std::min(wantX, screenWidth + kOffScreen - mWidth));
    const int newY = std::max(-kOffScreen, std::min(wantY, screenHeight + kOffScreen - mHeight));
    // The grab point follows the pointer where the dialog could not.
    mDragMouseX = std::clamp(mDragMouseX + wantX - newX, kOffScreen, std::max(kOffScreen, mWidth - 9));
    mDragMouseY = std::clamp(mDragMouseY + wantY - newY, kOffScreen, std::max(kOffScreen, mHeight - 9));
    MoveTo(newX, newY);
}

// Restores the normal cursor only if a drag was under way.
void Dialog::PointerUp(int /*x*/, int /*y*/) {
    if (!mDragging) return;
    mDragging = false;
    SetCursor(kCursorPointer);
}

// Press events are sent only for the two button ids; the result is not set until release.
void Dialog::OnButtonPressed(int id) {
    if ((id == ID_YES || id == ID_NO) && mDialogListener) mDialogListener->OnDialogButtonDown(mId, id);
}

// Setting mResult ends a RunUntilAnswered wait the next time the loop checks its condition.
void Dialog::OnButtonReleased(int id) {
    if (id != ID_YES && id != ID_NO) return;
    mResult = id;
    if (mDialogListener) mDialogListener->OnDialogButtonUp(mId, id);
}

// Each LoopStep runs one turn of the application loop. The wait also ends when the dialog leaves
// its manager or LoopStep returns false; then the result is kNoResult unless a button answered.
int Dialog::RunUntilAnswered(bool killAfter) {
    VexaAppBase* app = mWidgetManager && mWidgetManager->mApp ? mWidgetManager->mApp : gVexaApp;
    // An update may close the dialog and have it deleted within one step: then only `fate` is left.
    const std::shared_ptr<Fate> fate = mFate;
    bool updated = false;
    while (app && mWidgetManager && mResult == kNoResult && app->LoopStep(updated) && !fate->mDeleted) {
    }
    // Once the dialog is deleted no member may be read; the destructor already copied mResult into
    // the fate.
    if (fate->mDeleted) return fate->mResult;
    const int result = mResult;
    // The result is read before CloseDialog runs, so the return value needs nothing from the
    // dialog afterwards.
    if (killAfter && app) app->CloseDialog(this);
    return result;
}

} // namespace Vexa
