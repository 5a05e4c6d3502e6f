/*
 * Opens dialogs through a test application and checks their size and place, their buttons and the
 * manager's children and modal widget. It also covers replacing a dialog by id, deferred deletion,
 * answering a modal dialog in a loop, dragging limits and colours. Every dialog the app creates
 * writes with a recording font, so measured text is known and drawn text can be read back. The
 * fixture puts the shared clock on a fake one for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Clock.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/TestApp.h"
#include "tests/framework/widgets/ProbeWidget.h"
#include "tests/framework/widgets/RecordingFont.h"

namespace {

using namespace Vexa;

// An application of 800 x 600 whose dialogs write with a recording font.
class DialogApp : public TestApp {
public:
    DialogApp() {
        mWidth = 800;
        mHeight = 600;
        mWidgetManager->SetScreenSize(800, 600);
    }
    Dialog* CreateDialog(int id, bool modal, const std::string& title, const std::string& body,
                         const std::string& footer, int buttonMode) override {
        // The base class builds the dialog; only its three fonts are swapped.
        Dialog* dialog = VexaAppBase::CreateDialog(id, modal, title, body, footer, buttonMode);
        dialog->UseHeaderFont(&mFont);
        dialog->UseBodyFont(&mFont);
        dialog->UseButtonFont(&mFont);
        return dialog;
    }
    RecordingFont mFont;
};

class DialogTest : public ::testing::Test {
protected:
    DialogTest() { SetClock(&mClock); }
    ~DialogTest() override { SetClock(nullptr); }
    FakeClock mClock;
};

TEST_F(DialogTest, ZeroWidthDialogIsSizedToTheScreen) {
    DialogApp app;
    Dialog* dialog = app.OpenDialog(5, false, "Title", "Some words to wrap", "", Dialog::BUTTONS_YES_NO);
    // Width zero becomes half the screen, 400, centred: (800 - 400) / 2 = 200.
    EXPECT_EQ(dialog->mX, 200);
    EXPECT_EQ(dialog->mY, 120);
    EXPECT_EQ(dialog->mWidth, 400);
    EXPECT_EQ(dialog->mHeight, dialog->MeasureHeightFor(400));
    // Insets 24 + 24; header 14; space 10; one line of 14; 8 before the buttons, 24 + 8.
    EXPECT_EQ(dialog->mHeight, 48 + 14 + 10 + 14 + 8 + 24 + 8);
    // The two buttons share the row above the bottom inset, directly above the dialog.
    EXPECT_EQ(dialog->mYesButton->GetBounds(), Rect(224, 120 + 126 - 24 - 24, 172, 24));
    // Each button is (400 - 48 - 8) / 2 = 172 wide, starting 24 in at x 224, with an 8 gap before
    // the second; y = 120 + 126 - 24 - 24 = 198.
    EXPECT_EQ(dialog->mNoButton->GetBounds(), Rect(224 + 172 + 8, 120 + 126 - 24 - 24, 172, 24));
    // The dialog is added to the manager before its buttons.
    EXPECT_EQ(app.mWidgetManager->mChildren,
              (std::list<Widget*>{dialog, dialog->mYesButton, dialog->mNoButton}));
    EXPECT_EQ(app.CountDialogs(), 1);
    EXPECT_TRUE(app.CloseDialog(dialog));
    EXPECT_TRUE(app.mWidgetManager->mChildren.empty());
    // The id is gone after closing by pointer, so closing by id fails.
    EXPECT_FALSE(app.CloseDialog(5));
}

TEST_F(DialogTest, SameIdReplacesTheShownDialog) {
    DialogApp app;
    Dialog* first = app.OpenDialog(3, true, "One", "", "", Dialog::BUTTONS_NONE);
    // A second dialog with the same id takes over: the first leaves the manager and waits on the
    // deferred list instead of being deleted at once.
    Dialog* second = app.OpenDialog(3, true, "Two", "", "", Dialog::BUTTONS_NONE);
    EXPECT_EQ(app.FindDialog(3), second);
    EXPECT_EQ(app.CountDialogs(), 1);
    EXPECT_FALSE(app.mWidgetManager->HasChild(first));
    EXPECT_EQ(app.mWidgetManager->mBaseModalWidget, second);
    EXPECT_EQ(app.mDeferredDeletes.size(), 1u);
    EXPECT_EQ(app.mDeferredDeletes.front().second, first);
    // Registering the shown dialog again keeps it.
    app.RegisterDialog(second);
    EXPECT_EQ(app.FindDialog(3), second);
    EXPECT_EQ(app.mDeferredDeletes.size(), 1u);
    app.CloseDialog(3);
    // Closing the modal dialog clears the manager's base modal widget.
    EXPECT_EQ(app.mWidgetManager->mBaseModalWidget, nullptr);
}

TEST_F(DialogTest, RunUntilAnsweredReturnsTheYesButton) {
    DialogApp app;
    Dialog* dialog = app.OpenDialog(5, true, "Sure?", "", "", Dialog::BUTTONS_YES_NO);
    const Rect yes = dialog->mYesButton->GetBounds();
    const int32_t at = MakeLParam(yes.mX + 5, yes.mY + 5);
    // The click is only queued here; the wait delivers it and returns the answer.
    app.WindowProc(kMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
    app.WindowProc(kMainWindow, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(dialog->RunUntilAnswered(true), Dialog::ID_YES);
    // The app records 2005 as the button id for both press and release.
    EXPECT_EQ(app.mPressed, (std::vector<int>{2005}));
    EXPECT_EQ(app.mReleased, (std::vector<int>{2005}));
    // Answering closes the dialog.
    EXPECT_EQ(app.FindDialog(5), nullptr);
}

// An update that closes the dialog has it deleted within the same loop step, while the wait is
// still running on it: the wait must end without touching it.
TEST_F(DialogTest, RunUntilAnsweredSurvivesTheDialogDeletedUnderIt) {
    DialogApp app;
    std::vector<std::string> log;
    ProbeWidget closer(&log, "closer", 0, 0, 10, 10);
    app.mWidgetManager->AddChild(&closer);
    Dialog* dialog = app.OpenDialog(4, true, "Sure?", "", "", Dialog::BUTTONS_OK_CANCEL);
    // The closer's tick closes dialog 4 during the wait.
    closer.mOnTick = [&app] { app.CloseDialog(4); };
    app.mLastTime = mClock.mNow;
    EXPECT_EQ(dialog->RunUntilAnswered(true), Dialog::kNoResult);
    EXPECT_EQ(app.CountDialogs(), 0);
    // The deferred delete is carried out within the wait, before it returns.
    EXPECT_TRUE(app.mDeferredDeletes.empty());
    app.mWidgetManager->RemoveChild(&closer);
}

TEST_F(DialogTest, DraggingStopsEightPixelsOffScreen) {
    DialogApp app;
    Dialog* dialog = app.OpenDialog(2, false, "Drag", "", "", Dialog::BUTTONS_FOOTER);
    dialog->SetBounds(100, 100, 300, 200);
    WidgetManager* wm = app.mWidgetManager;
    // The grab is 50,10 inside the dialog.
    wm->HandlePointerDown(150, 110, 1);
    wm->HandlePointerMove(-500, 110);
    // A drag far left stops at x -8, eight pixels past the edge.
    EXPECT_EQ(dialog->mX, -8);
    EXPECT_EQ(dialog->mY, 100);
    EXPECT_EQ(dialog->mDragMouseX, 8);  // the grab point stays on the dialog
    wm->HandlePointerMove(2000, 2000);
    // Right and down it stops at 800 + 8 - 300 = 508 and 600 + 8 - 200 = 408.
    EXPECT_EQ(dialog->mX, 800 + 8 - 300);
    EXPECT_EQ(dialog->mY, 600 + 8 - 200);
    // The button moved along.
    EXPECT_EQ(dialog->mYesButton->mX, dialog->mX + 24);
    wm->HandlePointerUp(2000, 2000, 1);
    // Letting go ends the drag.
    EXPECT_FALSE(dialog->mDragging);
    app.CloseDialog(dialog);
}

TEST_F(DialogTest, FooterIsALineOrTheButtonLabel) {
    DialogApp app;
    MemoryImage screen(nullptr);
    screen.Create(800, 600);
    for (int mode : {Dialog::BUTTONS_NONE, Dialog::BUTTONS_FOOTER}) {
        app.mFont.mLog->clear();
        Dialog* dialog = app.OpenDialog(9, false, "Head", "Body", "Foot", mode);
        Graphics g(&screen);
        dialog->Paint(&g);
        // With BUTTONS_FOOTER the footer becomes the label of button 1000 and is not drawn as
        // text; otherwise it is drawn after the body and no button exists.
        if (mode == Dialog::BUTTONS_FOOTER) {
            EXPECT_EQ(app.mFont.Texts(), (std::vector<std::string>{"Head", "Body"}));
            ASSERT_NE(dialog->mYesButton, nullptr);
            EXPECT_EQ(dialog->mYesButton->mLabel, "Foot");
            EXPECT_EQ(dialog->mYesButton->mId, 1000);
        } else {
            EXPECT_EQ(app.mFont.Texts(), (std::vector<std::string>{"Head", "Body", "Foot"}));
            EXPECT_EQ(dialog->mYesButton, nullptr);
        }
        app.CloseDialog(9);
    }
}

TEST_F(DialogTest, ButtonColoursFollowTheDialogs) {
    // With no button image, labels are black; colours 3 and 4 of the dialog go to the buttons'
    // colours 0 and 1.
    Dialog plain(nullptr, nullptr, 1, false, "", "", "", Dialog::BUTTONS_YES_NO);
    EXPECT_EQ(plain.mYesButton->GetColor(0), Color::Black());  // dark labels on grey buttons
    plain.SetColor(3, Color(1, 2, 3));
    plain.SetColor(4, Color(4, 5, 6));
    EXPECT_EQ(plain.mNoButton->GetColor(0), Color(1, 2, 3));
    EXPECT_EQ(plain.mNoButton->GetColor(1), Color(4, 5, 6));
    MemoryImage buttonImage(nullptr);
    buttonImage.Create(30, 18);
    // A button image gives white labels and sets the button height to the image's 18.
    Dialog pictured(nullptr, &buttonImage, 1, false, "", "", "", Dialog::BUTTONS_OK_CANCEL);
    EXPECT_EQ(pictured.mYesButton->GetColor(0), Color::White());
    EXPECT_EQ(pictured.mButtonHeight, 18);
    EXPECT_EQ(pictured.mNoButton->mLabel, "CANCEL");
}

} // namespace
