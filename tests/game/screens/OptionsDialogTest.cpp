/*
 * Tests the options dialog that the title screen opens over a paused board: where its controls and
 * labels sit, how the full-screen box and its label toggle, how the sliders write volumes through
 * to the application while dragging, and what Credits, Close and Escape do. The fixture builds a
 * windowless application that records screen-mode requests instead of acting on them, and installs
 * solid rectangles as the shared pictures so every control size follows from known numbers. A
 * board is added as the focused child; Open pauses it before the dialog exists, and closing the
 * dialog is expected to unpause it and give focus back. The destructor clears every global the
 * constructor set, so no test sees another's pictures, clock or pending screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/Board.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/ScreenState.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

using ModeRequest = std::tuple<bool, bool, bool>;  // windowed, 3-D, forced

// An application without a window that records the screen-mode requests it gets.
class ModeApp : public TestApp {
public:
    using VexaAppBase::ChangeScreenMode;
    // The using declaration keeps the base class's other ChangeScreenMode overloads visible. This
    // override only appends the request, so the tests compare the recorded list and the real mode
    // never changes.
    void ChangeScreenMode(bool windowed, bool is3D, bool force) override { mModes.emplace_back(windowed, is3D, force); }
    std::vector<ModeRequest> mModes;
};

// Fills w * h pixels with one ARGB value; the size_t cast makes the product in size_t rather than
// int.
std::unique_ptr<MemoryImage> SolidImage(int w, int h, uint32_t argb) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    std::vector<uint32_t> bits(size_t(w) * h, argb);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

// The board paused under an options dialog at (200, 125) 400 x 350, as the title screen opens it.
// The board's shared pictures are plain rectangles: a 20 x 20 slider thumb, a 21-high button.
class OptionsDialogTest : public ::testing::Test {
protected:
    // The fake clock is installed first, then the pictures, then the board. Sizes matter: the
    // 20-wide thumb on the 245-wide track leaves 225 steps, and the 48-wide checkbox picture
    // splits into two 24-wide halves for unchecked and checked.
    OptionsDialogTest() {
        SetClock(&mClock);
        mApp = std::make_unique<ModeApp>();
        mApp->mWidth = 800;
        mApp->mHeight = 600;
        mApp->mWidgetManager->SetScreenSize(800, 600);
        mImages.push_back(SolidImage(30, 30, 0xFFFFFFFF));
        DialogImage = mImages.back().get();
        // Each label picture has its own colour so the painting test can find it by pixel value.
        const struct {
            int id, w, h;
            uint32_t argb;
        } kPictures[] = {
            {IMAGE_OPTIONS_TEXT, 10, 5, 0xFF0000FF},  {IMAGE_MUSIC_TEXT, 10, 5, 0xFF00FF00},
            {IMAGE_SOUND_EFFECTS_TEXT, 10, 5, 0xFFFF0000}, {IMAGE_FULL_SCREEN_TEXT, 10, 5, 0xFFFFFF00},
            {IMAGE_SLIDER, 30, 10, 0xFF808080},       {IMAGE_SLIDER_THUMB, 20, 20, 0xFF404040},
            {IMAGE_CHECKBOX, 48, 25, 0xFF202020},     {IMAGE_DIALOG_BTN, 30, 21, 0xFF606060},
        };
        for (const auto& p : kPictures) {
            mImages.push_back(SolidImage(p.w, p.h, p.argb));
            SharedImages[p.id] = mImages.back().get();
        }
        // PendingScreen starts at SCREEN_NONE so a request left by an earlier test cannot look
        // like one made by the dialog.
        mBoard = std::make_unique<Board>(nullptr);
        mBoard->SetBounds(0, 0, 800, 600);
        Manager()->AddChild(mBoard.get());
        Manager()->SetFocusWidget(mBoard.get());
        PendingScreen = SCREEN_NONE;
    }
    // The board leaves the widget manager before it is destroyed, and it goes before the
    // application that owns that manager.
    ~OptionsDialogTest() override {
        Manager()->RemoveChild(mBoard.get());
        mBoard.reset();
        mApp.reset();
        PendingScreen = SCREEN_NONE;
        for (auto& image : SharedImages) image = nullptr;
        DialogImage = nullptr;
        SetClock(nullptr);
    }

    WidgetManager* Manager() { return mApp->mWidgetManager; }

    // The pause comes first so the board is frozen for the dialog's whole life. Registering makes
    // FindDialog(7) return it; the tests expect the pause count back at 0 after the dialog closes.
    OptionsDialog* Open() {
        mBoard->AddPause();
        auto* dialog = new OptionsDialog(mBoard.get());
        dialog->SetBounds(200, 125, 400, 350);
        mApp->RegisterDialog(dialog);
        Manager()->SetFocusWidget(dialog);  // as the title screen does
        return dialog;
    }
    // The move comes before the press so the manager's hover state is on the target; button code 1
    // is the left button.
    void Click(int x, int y) {
        Manager()->HandlePointerMove(x, y);
        Manager()->HandlePointerDown(x, y, 1);
        Manager()->HandlePointerUp(x, y, 1);
    }
    // Uses integer halves: the box at (273, 325, 24, 25) is clicked at (285, 337).
    void ClickCenter(Widget* widget) {
        const Rect r = widget->GetBounds();
        Click(r.mX + r.mWidth / 2, r.mY + r.mHeight / 2);
    }
    // Grabs the slider's thumb 6 pixels in and drags it until its left edge is `left` pixels along.
    void DragThumb(Slider* slider, int left) {
        // Ten pixels below the slider's top is the middle of its 20-high track. The grab offset of
        // 6 is kept on release, so the thumb's left edge lands exactly at `left`.
        const int y = slider->mY + 10;
        const int grab = slider->mX + slider->ThumbX() + 6;
        Manager()->HandlePointerMove(grab, y);
        Manager()->HandlePointerDown(grab, y, 1);
        Manager()->HandlePointerMove(slider->mX + left + 6, y);
        Manager()->HandlePointerUp(slider->mX + left + 6, y, 1);
    }

    FakeClock mClock;
    std::unique_ptr<ModeApp> mApp;
    std::vector<std::unique_ptr<MemoryImage>> mImages;
    std::unique_ptr<Board> mBoard;
};

// Placements derive from the dialog at (200, 125): the sliders start 73 pixels in; the footer is
// 354 wide (400 - 46) at 223, and its bottom at 455 is 20 above the dialog's bottom at 475.
TEST_F(OptionsDialogTest, ControlsSitAtTheirPlacesAndFollowTheDialog) {
    OptionsDialog* dialog = Open();
    EXPECT_EQ(dialog->mId, 7);
    EXPECT_EQ(dialog->mMusicSlider->GetBounds(), Rect(273, 210, 245, 20));
    EXPECT_EQ(dialog->mSoundSlider->GetBounds(), Rect(273, 280, 245, 20));
    EXPECT_EQ(dialog->mFullScreenBox->GetBounds(), Rect(273, 325, 24, 25));
    // The footer button spans the inner width at the bottom; Credits sits directly on top of it.
    EXPECT_EQ(dialog->mYesButton->GetBounds(), Rect(223, 434, 354, 21));
    EXPECT_EQ(dialog->mCreditsButton->GetBounds(), Rect(223, 413, 354, 21));
    EXPECT_EQ(dialog->mYesButton->mLabel, "Close");
    EXPECT_EQ(dialog->mCreditsButton->mLabel, "Credits");

    // Dragged by its panel, everything moves along.
    Manager()->HandlePointerMove(210, 135);
    // Pressing the bare panel and moving by (-30, +10) moves the dialog to (170, 135), and each
    // child moves by the same amount, e.g. the music slider from 273 to 243.
    Manager()->HandlePointerDown(210, 135, 1);
    Manager()->HandlePointerMove(180, 145);
    Manager()->HandlePointerUp(180, 145, 1);
    EXPECT_EQ(dialog->GetBounds(), Rect(170, 135, 400, 350));
    EXPECT_EQ(dialog->mMusicSlider->GetBounds(), Rect(243, 220, 245, 20));
    EXPECT_EQ(dialog->mFullScreenBox->GetBounds(), Rect(243, 335, 24, 25));
    EXPECT_EQ(dialog->mCreditsButton->GetBounds(), Rect(193, 423, 354, 21));
    mApp->CloseDialog(dialog);
}

TEST_F(OptionsDialogTest, LabelsAreDrawnAtTheirPlaces) {
    OptionsDialog* dialog = Open();
    MemoryImage canvas(nullptr);
    canvas.Create(400, 350);
    // The dialog paints in its own coordinates onto a 400 x 350 canvas; at() reads the pixels row
    // by row, index y * 400 + x.
    Graphics g(&canvas);
    dialog->Paint(&g);
    auto at = [&](int x, int y) { return canvas.GetBits()[size_t(y) * 400 + x]; };
    const struct {
        int x, y;
        uint32_t argb;
    } kLabels[] = {{160, 20, 0xFF0000FF}, {40, 60, 0xFF00FF00}, {40, 130, 0xFFFF0000}, {110, 205, 0xFFFFFF00}};
    for (const auto& label : kLabels) {
        EXPECT_EQ(at(label.x, label.y), label.argb) << label.x << "," << label.y;
        // The first and last pixels of the 10 x 5 picture match and the ones just past it do not,
        // so the label is neither scaled nor shifted.
        EXPECT_EQ(at(label.x + 9, label.y + 4), label.argb) << "drawn at its own size";
        EXPECT_NE(at(label.x + 10, label.y + 5), label.argb);
        EXPECT_NE(at(label.x - 1, label.y), label.argb);
    }
    mApp->CloseDialog(dialog);
}

// The label's picture (10 x 5 here) and the gap between the box and it toggle the box; the rest
// of the row is the panel, which drags the dialog.
TEST_F(OptionsDialogTest, ClickingTheFullScreenLabelTogglesTheBox) {
    mApp->mIsWindowed = true;
    OptionsDialog* dialog = Open();
    const struct {
        int x, y;  // relative to the dialog
        bool toggles;
    } kClicks[] = {{112, 207, true}, {119, 209, true}, {98, 206, true},
                   {120, 207, false}, {112, 210, false}, {112, 204, false}};
    bool checked = false;
    for (const auto& c : kClicks) {
        Click(200 + c.x, 125 + c.y);
        if (c.toggles) checked = !checked;
        EXPECT_EQ(dialog->mFullScreenBox->GetCheckState(), checked) << c.x << "," << c.y;
    }
    mApp->CloseDialog(dialog);
}

TEST_F(OptionsDialogTest, SlidersChangeTheVolumesAtOnceAndCreditsKeepsThem) {
    // The volumes are set before Open, so the sliders' starting values prove they are read from
    // the application.
    mApp->mMusicVolume = 0.85;
    mApp->mSfxVolume = 0.5;
    OptionsDialog* dialog = Open();
    EXPECT_DOUBLE_EQ(dialog->mMusicSlider->mValue, 0.85);
    EXPECT_DOUBLE_EQ(dialog->mSoundSlider->mValue, 0.5);
    EXPECT_TRUE(mBoard->IsPaused());

    // Mid-drag the music volume already follows the thumb (track 245 wide, thumb 20: 225 steps).
    const int y = dialog->mMusicSlider->mY + 10;
    const int grab = dialog->mMusicSlider->mX + dialog->mMusicSlider->ThumbX() + 6;
    Manager()->HandlePointerMove(grab, y);
    Manager()->HandlePointerDown(grab, y, 1);
    Manager()->HandlePointerMove(dialog->mMusicSlider->mX + 90 + 6, y);
    // Checked before the button is released: 90 of the 225 steps is 0.4.
    EXPECT_DOUBLE_EQ(mApp->GetMusicVolume(), 90.0 / 225);
    Manager()->HandlePointerUp(dialog->mMusicSlider->mX + 90 + 6, y, 1);
    DragThumb(dialog->mSoundSlider, 45);
    EXPECT_DOUBLE_EQ(mApp->GetSfxVolume(), 45.0 / 225);
    EXPECT_DOUBLE_EQ(mApp->GetMusicVolume(), 90.0 / 225) << "each slider has its own volume";
    EXPECT_EQ(mApp->FindDialog(7), dialog);

    // The board stays frozen while the dialog is open.
    PendingScreen = SCREEN_HELP;
    // While paused, Tick leaves the pending screen untouched; after Credits unpauses the board,
    // the same Tick consumes it and PendingScreen returns to SCREEN_NONE.
    mBoard->Tick();
    EXPECT_EQ(PendingScreen, SCREEN_HELP);
    PendingScreen = SCREEN_NONE;

    ClickCenter(dialog->mCreditsButton);
    EXPECT_EQ(mApp->FindDialog(7), nullptr);
    EXPECT_EQ(PendingScreen, SCREEN_CREDITS);
    EXPECT_FALSE(mBoard->IsPaused());
    EXPECT_TRUE(mBoard->mHasFocus);
    EXPECT_TRUE(mApp->mModes.empty()) << "Credits leaves the screen mode alone";
    EXPECT_DOUBLE_EQ(mApp->GetMusicVolume(), 90.0 / 225);
    EXPECT_DOUBLE_EQ(mApp->GetSfxVolume(), 45.0 / 225);
    mBoard->Tick();  // the switch goes ahead now that the board runs again
    EXPECT_EQ(PendingScreen, SCREEN_NONE);
}

TEST_F(OptionsDialogTest, UncheckingWithWindowedModeBarredShowsTheMessageAndChecksAgain) {
    mApp->mIsWindowed = false;
    mApp->mWindowedModeBarred = true;
    OptionsDialog* dialog = Open();
    Checkbox* box = dialog->mFullScreenBox;
    EXPECT_TRUE(box->GetCheckState());
    // The two halves of the 48-wide picture: unchecked on the left, checked on the right.
    EXPECT_EQ(box->mCheckedRect, Rect(24, 0, 24, 25));
    EXPECT_EQ(box->mUncheckedRect, Rect(0, 0, 24, 25));

    // Trying to uncheck opens modal message 6 and leaves the box checked.
    ClickCenter(box);
    Dialog* message = mApp->FindDialog(6);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsModal());
    EXPECT_EQ(message->mDialogHeader, "No Windowed Mode");
    EXPECT_EQ(message->mDialogLines,
              "Windowed mode is only available if your desktop is running in\n\t\t\t\teither 16 bit or 32 bit color "
              "mode, which it is not.");
    ASSERT_NE(message->mYesButton, nullptr);
    EXPECT_EQ(message->mYesButton->mLabel, "OK");
    EXPECT_EQ(message->mNoButton, nullptr);
    EXPECT_TRUE(box->GetCheckState());

    // The message's OK reaches the application as 2006 (the game closes the message there).
    ClickCenter(message->mYesButton);
    EXPECT_EQ(mApp->mPressed, (std::vector<int>{2006}));
    // The test application records the 2006 instead of closing the message, so the test closes it
    // itself.
    mApp->CloseDialog(6);

    // Close still asks for a mode: full screen (windowed false), 3-D, not forced.
    ClickCenter(dialog->mYesButton);
    EXPECT_EQ(mApp->mModes, (std::vector<ModeRequest>{{false, true, false}})) << "full screen is kept";
    EXPECT_EQ(mApp->FindDialog(7), nullptr);
    EXPECT_FALSE(mBoard->IsPaused());
}

TEST_F(OptionsDialogTest, CloseAsksForTheModeTheBoxShows) {
    const struct {
        bool windowed;
        int toggles;
        bool expectWindowed;
        bool byEscape;  // Escape closes the dialog as CLOSE does
    } kCases[] = {
        {true, 0, true, false}, {false, 0, false, false}, {true, 1, false, false},
        {false, 1, true, false}, {true, 2, true, false}, {false, 1, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "windowed " << c.windowed << ", toggled " << c.toggles << " times"
                                        << (c.byEscape ? ", Escape" : ""));
        // The recorded requests are cleared each case so each case checks only its own single
        // request.
        mApp->mModes.clear();
        mApp->mIsWindowed = c.windowed;
        OptionsDialog* dialog = Open();
        EXPECT_EQ(dialog->mFullScreenBox->GetCheckState(), !c.windowed);
        for (int i = 0; i < c.toggles; ++i) ClickCenter(dialog->mFullScreenBox);
        EXPECT_TRUE(mApp->mModes.empty()) << "nothing changes before CLOSE";
        EXPECT_EQ(mApp->FindDialog(6), nullptr) << "windowed mode is not barred";
        if (c.byEscape) {
            Manager()->HandleKeyDown('A');  // other keys do nothing
            EXPECT_NE(mApp->FindDialog(7), nullptr);
            // 27 is Escape.
            Manager()->HandleKeyDown(27);
        } else {
            ClickCenter(dialog->mYesButton);
        }
        EXPECT_EQ(mApp->mModes, (std::vector<ModeRequest>{{c.expectWindowed, true, false}}));
        EXPECT_EQ(mApp->FindDialog(7), nullptr);
        // Each case's pause from Open must be released, or pauses would pile up across the loop.
        EXPECT_EQ(mBoard->mPauseCount, 0);
        EXPECT_TRUE(mBoard->mHasFocus);
    }
}

} // namespace
