/*
 * Builds the options window and keeps its controls in step with the app. The constructor creates
 * two volume sliders, a Credits button and a full-screen checkbox; the dialog owns them, but they
 * are separate top-level widgets. OnAttach and OnDetach add them to the widget manager and take
 * them off again, and SetBounds places them against the dialog's own position. Slider moves change
 * the volume at once, while the checkbox is only read when CLOSE is pressed. Both buttons end in
 * Dismiss, which closes the dialog and hands the pause back to the owner.
 */
#include "game/screens/OptionsDialog.h"

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageFont.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/scene/SharedImages.h"
#include "game/resources/ResourceRegistry.h"
#include "game/core/PendingScreen.h"

// Every constructor sets this again; it is null when the registry is missing or has no such font.
Vexa::Font* OptionsDialogFont = nullptr;

namespace {

constexpr const char* kFontName = "global/font1.txt";
// Id passed to OpenDialog for the "No Windowed Mode" notice.
constexpr int kMessageDialogId = 6;
constexpr int kEscapeKey = 27;

// One cell of the checkbox strip: unchecked on the left, checked on the right.
constexpr int kBoxWidth = 24;
constexpr int kBoxHeight = 25;

// The sound slider takes its size from the music slider through layout flags, so these two
// constants size both sliders.
constexpr int kSliderWidth = 245;
constexpr int kSliderHeight = 20;

// The full-screen row sits close under the sound slider; its label picture is part of the box.
constexpr int kBoxGap = 25;
// Paint draws the label here and PointerDown tests clicks against the same spot, so the two stay
// in line.
constexpr int kFullScreenLabelX = 110;
constexpr int kFullScreenLabelY = 205;

// Button labels: dark on the light buttons, a warm red under the pointer.
const Vexa::Color kLabelInk(58, 30, 20, 255);
const Vexa::Color kLabelHover(176, 48, 40, 255);

// Uses the manager's app and falls back to the global one; it returns null only when both are
// missing.
Vexa::VexaAppBase* TheApp(Vexa::WidgetManager* manager) {
    return manager && manager->mApp ? manager->mApp : Vexa::gVexaApp;
}

} // namespace

OptionsDialog::OptionsDialog(PauseHost* owner)
    // "Close" written as "Credits" is: the two buttons read alike.
    : Dialog(DialogImage, SharedImages[IMAGE_DIALOG_BTN], kDialogId, true, "OPTIONS", "", "Close",
             BUTTONS_FOOTER),
      mOwner(owner) {
    // Left, top, right and bottom are 23, 20, 23 and 20; SetBounds starts the music slider from
    // the left inset.
    mContentInsets = Vexa::Insets{23, 20, 23, 20};
    mSpaceAfterHeader = 30;

    OptionsDialogFont = gResourceRegistry ? gResourceRegistry->GetFont(kFontName) : nullptr;
    if (OptionsDialogFont) {
        UseHeaderFont(OptionsDialogFont);
        UseBodyFont(OptionsDialogFont);
        UseButtonFont(OptionsDialogFont);
    }
    SetColor(0, Vexa::Color::Black());
    SetColor(1, Vexa::Color::Black());
    SetColor(3, kLabelInk);
    SetColor(4, kLabelHover);

    // Reads the global app directly; with no app, both sliders start at 0.
    Vexa::VexaAppBase* app = Vexa::gVexaApp;
    mMusicSlider = new Vexa::Slider(SharedImages[IMAGE_SLIDER], SharedImages[IMAGE_SLIDER_THUMB], kMusicSliderId, this);
    mMusicSlider->SetValue(app ? app->GetMusicVolume() : 0.0);
    mSoundSlider = new Vexa::Slider(SharedImages[IMAGE_SLIDER], SharedImages[IMAGE_SLIDER_THUMB], kSoundSliderId, this);
    mSoundSlider->SetValue(app ? app->GetSfxVolume() : 0.0);

    mCreditsButton = new Vexa::DialogButton(SharedImages[IMAGE_DIALOG_BTN], kCreditsButtonId, this);
    mCreditsButton->mLabel = "Credits";
    if (OptionsDialogFont) mCreditsButton->SetFont(OptionsDialogFont);
    mCreditsButton->SetColor(0, kLabelInk);
    mCreditsButton->SetColor(1, kLabelHover);

    // Both states use the same strip image, and OnAttach sets which cell each state shows.
    mFullScreenBox = new Vexa::Checkbox(SharedImages[IMAGE_CHECKBOX], SharedImages[IMAGE_CHECKBOX], kFullScreenBoxId, this);
}

// Deletes the four widgets the constructor created.
OptionsDialog::~OptionsDialog() {
    delete mMusicSlider;
    delete mSoundSlider;
    delete mCreditsButton;
    delete mFullScreenBox;
}

void OptionsDialog::OnAttach(Vexa::WidgetManager* manager) {
    Dialog::OnAttach(manager);
    // Top-level widgets added after the dialog, so that they sit above it and take input while
    // the dialog is modal.
    manager->AddChild(mMusicSlider);
    manager->AddChild(mSoundSlider);
    manager->AddChild(mCreditsButton);
    // In the 48-pixel-wide strip, the checked cell starts at x 24 and the unchecked cell at x 0.
    mFullScreenBox->mCheckedRect = Vexa::Rect(kBoxWidth, 0, kBoxWidth, kBoxHeight);
    mFullScreenBox->mUncheckedRect = Vexa::Rect(0, 0, kBoxWidth, kBoxHeight);
    Vexa::VexaAppBase* app = TheApp(manager);
    // The box starts checked when the app is not windowed; with no app it starts unchecked.
    mFullScreenBox->SetCheckState(app && !app->mIsWindowed, false);
    manager->AddChild(mFullScreenBox);
}

// Undoes OnAttach by taking off the same four widgets.
void OptionsDialog::OnDetach(Vexa::WidgetManager* manager) {
    Dialog::OnDetach(manager);
    manager->RemoveChild(mMusicSlider);
    manager->RemoveChild(mSoundSlider);
    manager->RemoveChild(mCreditsButton);
    manager->RemoveChild(mFullScreenBox);
}

void OptionsDialog::Paint(Vexa::Graphics* g) {
    Dialog::Paint(g);
    g->SetFont(OptionsDialogFont);
    g->SetColor(Vexa::Color::Black());
    struct Label {
        int mImage;
        int mX;
        int mY;
    };
    static constexpr Label kLabels[] = {
        {IMAGE_OPTIONS_TEXT, 160, 20},
        {IMAGE_MUSIC_TEXT, 40, 60},
        {IMAGE_SOUND_EFFECTS_TEXT, 40, 130},
        {IMAGE_FULL_SCREEN_TEXT, kFullScreenLabelX, kFullScreenLabelY},
    };
    // A missing image skips only its own label. The labels are drawn after Dialog::Paint, so they
    // lie over the body.
    for (const Label& label : kLabels)
        if (Vexa::Image* image = SharedImages[label.mImage]) g->DrawImage(image, label.mX, label.mY);
}

void OptionsDialog::SetBounds(int x, int y, int width, int height) {
    Dialog::SetBounds(x, y, width, height);
    // With the dialog at (200, 125) and a left inset of 23, the music slider goes to (273, 210) at
    // 245 by 20.
    mMusicSlider->SetBounds(x + mContentInsets.mLeft + 50, y + 85, kSliderWidth, kSliderHeight);
    mSoundSlider->Layout(Vexa::LAY_SameLeft | Vexa::LAY_Below | Vexa::LAY_SetWidthFromRelative |
                             Vexa::LAY_SetHeightFromRelative,
                         mMusicSlider, 0, 50, 0, 0);
    // The Credits button is placed only when the dialog has its yes button, and it sits above it
    // at the same size.
    if (mYesButton)
        mCreditsButton->Layout(Vexa::LAY_SameLeft | Vexa::LAY_Above | Vexa::LAY_SetWidthFromRelative |
                                   Vexa::LAY_SetHeightFromRelative,
                               mYesButton, 0, 0, 0, 0);
    mFullScreenBox->Layout(Vexa::LAY_SameLeft | Vexa::LAY_Below, mSoundSlider, 0, kBoxGap, 0, 0);
    // The Layout call sets no size, so the box is fixed to one 24 by 25 cell.
    mFullScreenBox->SetBounds(mFullScreenBox->mX, mFullScreenBox->mY, kBoxWidth, kBoxHeight);
}

void OptionsDialog::PointerDown(int x, int y, int code) {
    // The "Full Screen" label, and the gap between it and the box, toggle the box as the box does.
    const Vexa::Image* label = SharedImages[IMAGE_FULL_SCREEN_TEXT];
    // The clicks are in dialog coordinates, so the box's right edge is shifted by mX. A box at x
    // 273, 24 wide, in a dialog at x 200 gives 97, so the click area runs from 97 to 110 plus the
    // label's width.
    const int left = mFullScreenBox->mX + mFullScreenBox->mWidth - mX;
    if (code == 1 && label && x >= left && x < kFullScreenLabelX + label->mWidth && y >= kFullScreenLabelY &&
        y < kFullScreenLabelY + label->mHeight) {
        // Returning here keeps the dialog from also treating the click as its own.
        mFullScreenBox->SetCheckState(!mFullScreenBox->GetCheckState(), true);
        return;
    }
    Dialog::PointerDown(x, y, code);
}

void OptionsDialog::KeyPressed(int key) {
    if (key == kEscapeKey) OnButtonReleased(ID_OK);
    else Dialog::KeyPressed(key);
}

void OptionsDialog::OnSliderChanged(int id, double value) {
    Vexa::VexaAppBase* app = TheApp(mWidgetManager);
    // With no app, slider moves change nothing, and ids other than the two sliders are ignored.
    if (!app) return;
    if (id == kMusicSliderId) app->SetMusicVolume(value);
    else if (id == kSoundSliderId) app->SetSfxVolume(value);
}

void OptionsDialog::OnCheckboxChanged(int id, bool checked) {
    // Only unchecking matters, since turning full screen on is always allowed.
    if (id != kFullScreenBoxId || checked) return;
    Vexa::VexaAppBase* app = TheApp(mWidgetManager);
    if (!app || !app->mWindowedModeBarred) return;
    app->OpenDialog(kMessageDialogId, true, "No Windowed Mode",
                    "Windowed mode is only available if your desktop is running in\n\t\t\t\teither 16 bit or 32 bit "
                    "color mode, which it is not.",
                    "OK", BUTTONS_FOOTER);
    // Checks the box again, so CLOSE keeps the game full screen.
    mFullScreenBox->SetCheckState(true, true);
}

void OptionsDialog::OnButtonReleased(int id) {
    // The base handler runs first, before the dialog closes itself.
    Dialog::OnButtonReleased(id);
    Vexa::VexaAppBase* app = TheApp(mWidgetManager);
    if (id == ID_OK) {
        // The screen mode is applied only now, so that toggling the box back and forth costs nothing.
        if (app) app->ChangeScreenMode(!mFullScreenBox->GetCheckState(), true, false);
        Dismiss();
    } else if (id == kCreditsButtonId) {
        // The board reads this later and builds the credits screen in place of the current one.
        PendingScreen = SCREEN_CREDITS;
        Dismiss();
    }
}

// Closes the dialog before letting the owner run. With no owner the pause is not released.
void OptionsDialog::Dismiss() {
    Vexa::VexaAppBase* app = TheApp(mWidgetManager);
    if (app) app->CloseDialog(this);
    if (mOwner) mOwner->ReleasePauseAndTakeFocus();
}
