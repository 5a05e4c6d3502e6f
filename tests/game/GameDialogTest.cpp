/*
 * Tests the game's dialogs. In one test, a modal dialog over a board in a test application takes
 * mouse and focus from the board while clicks go through the window procedure and the queued
 * messages, and gives them back when it closes. In the other, the dialog images and a font
 * description are written to disk, and a dialog from the game application must then use those
 * pictures, font, colors and fixed bounds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Clock.h"
#include "framework/platform/Paths.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/Board.h"
#include "game/GameApp.h"
#include "game/scene/SceneList.h"
#include "game/screens/ScreenState.h"
#include "tests/framework/app/TestApp.h"
#include "tests/game/resources/RegistryFixture.h"

namespace {

using namespace Vexa;

// A modal dialog over the board: mouse and focus leave the board while it is open, through the
// application's queued messages, and come back when it closes.
TEST(GameDialogTest, ModalDialogTakesMouseAndFocusFromTheBoard) {
    // The fake clock is installed before the application exists and cleared only after the inner
    // scope has destroyed the application and the board.
    FakeClock clock;
    SetClock(&clock);
    {
        TestApp app;
        app.mWidth = 800;
        app.mHeight = 600;
        WidgetManager* wm = app.mWidgetManager;
        wm->SetScreenSize(800, 600);
        // Cleared first, so that a true value later can only come from a press that reached the
        // board.
        TheSceneList().mLeftDown = false;
        Board board(nullptr);
        board.SetBounds(0, 0, 800, 600);
        wm->AddChild(&board);
        wm->SetFocusWidget(&board);
        // Messages from WindowProc are queued, and draining them until none remain makes each
        // click take effect before it is checked.
        auto deliver = [&app] {
            while (app.ProcessQueuedMessages(true)) {
            }
        };
        // Returns whether the scene list saw the left button held between press and release, which
        // tells whether the press reached the board.
        auto click = [&](int x, int y, unsigned down, unsigned up) {
            app.WindowProc(kMainWindow, down, MK_LBUTTON, MakeLParam(x, y));
            deliver();
            const bool seen = TheSceneList().mLeftDown;
            app.WindowProc(kMainWindow, up, 0, MakeLParam(x, y));
            deliver();
            return seen;
        };

        // Opening dialog 6 as modal takes focus from the board at once, before any message is
        // delivered.
        Dialog* dialog = app.OpenDialog(6, true, "No Windowed Mode", "Not now.", "OK", Dialog::BUTTONS_FOOTER);
        EXPECT_FALSE(board.mHasFocus);
        EXPECT_FALSE(click(50, 550, WM_LBUTTONDOWN, WM_LBUTTONUP));  // below the dialog: nothing
        EXPECT_EQ(wm->mLastDownWidget, nullptr);

        // The dialog's button still works: its release reaches the application as 2006.
        const Rect ok = dialog->mYesButton->GetBounds();
        click(ok.mX + 3, ok.mY + 3, WM_LBUTTONDOWN, WM_LBUTTONUP);
        EXPECT_EQ(app.mReleased, (std::vector<int>{2006}));

        // Closing id 6 returns focus to the board, and a press at the same point that was blocked
        // before now reaches it.
        EXPECT_TRUE(app.CloseDialog(6));
        EXPECT_TRUE(board.mHasFocus);
        EXPECT_TRUE(click(50, 550, WM_LBUTTONDOWN, WM_LBUTTONUP));
        EXPECT_FALSE(TheSceneList().mLeftDown);
        wm->RemoveChild(&board);
        PendingScreen = SCREEN_NONE;
    }
    SetClock(nullptr);
}

// The game's dialogs: its own pictures and font, black text, 300 x 250 at (100, 100).
TEST(GameDialogTest, GameDialogsUseTheGamesLook) {
    RegistryFixture fixture;
    MakeDirectories("media/system/images");
    MakeDirectories("media/global");
    // One gray 30 by 30 buffer serves all three images. The button image is written 21 rows high,
    // which becomes the dialog's button height, and the glyph image takes 8 by 8 of the buffer.
    std::vector<uint32_t> px(30 * 30, 0xFF808080);
    ImageLib::WritePNG("media/system/images/dialog.rc2", px.data(), 30, 30);
    ImageLib::WritePNG("media/system/images/dialog_btn.rc2", px.data(), 30, 21);
    ImageLib::WritePNG("media/global/glyphs.rc2", px.data(), 8, 8);
    // The font maps only 'A' to one 8 by 8 cell with a width of 9, so "AA" measures 18 and "A"
    // measures 9 in the checks below.
    std::ofstream("media/global/font1.txt")
        << "SetDefaultPointSize 10;\nCreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\n"
           "LayerSetImageMap Main ('A') ((0 0 8 8));\nLayerSetCharWidths Main ('A') (9);\n";
    {
        // Fatal errors are collected instead of shown, so the test can require that loading the
        // dialog's resources reported none.
        class App : public GameApp {
        public:
            void ShowFatalError(const std::string& text) override { mErrors.push_back(text); }
            std::vector<std::string> mErrors;
        } app;
        Dialog* dialog = app.CreateDialog(7, true, "A", "AA", "AAA", Dialog::BUTTONS_FOOTER);
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(dialog->mComponentImage, nullptr);
        EXPECT_EQ(dialog->mButtonHeight, 21);
        EXPECT_EQ(dialog->GetBounds(), Rect(100, 100, 300, 250));
        EXPECT_EQ(dialog->mSpaceAfterHeader, 30);
        EXPECT_EQ(dialog->GetColor(0), Color::Black());
        EXPECT_EQ(dialog->GetColor(1), Color::Black());
        ASSERT_NE(dialog->mHeaderFont, nullptr);
        EXPECT_EQ(dialog->mHeaderFont->StringWidth("AA"), 18);
        ASSERT_NE(dialog->mYesButton->mFont, nullptr);
        EXPECT_EQ(dialog->mYesButton->mFont->StringWidth("A"), 9);
        EXPECT_TRUE(app.mErrors.empty());
        // Opened through the application it keeps its size.
        app.RegisterDialog(7, dialog);
        EXPECT_EQ(dialog->GetBounds(), Rect(100, 100, 300, 250));
        app.CloseDialog(7);
    }
}

} // namespace
