/*
 * Tests the debug function keys through the DiagnosticsTest fixture. Ctrl+F10 toggles quarter
 * speed; F10 single-steps one update and one draw, and Shift+F10 resumes. F3 and Shift+F3 switch
 * the overlay and cycle its mode. F2 brackets a perf-timing run, and F11 and Shift+F11 write a
 * screenshot and an image dump into the state folder. Press() sets the modifier keys, then returns
 * HandleDebugKey's result; false means the game still receives the key. Nothing works until
 * Ctrl+Alt+D enables debug keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/diagnostics/Diagnostics.h"
#include "framework/diagnostics/PerfTimers.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/diagnostics/DiagnosticsFixture.h"

namespace {

// Windows virtual-key codes of the function keys used here.
enum { F2 = 113, F3 = 114, F10 = 121, F11 = 122 };

TEST_F(DiagnosticsTest, CtrlF10SlowsToAQuarterAndBack) {
    // Third argument is Ctrl: Press(key, shift, ctrl).
    EXPECT_TRUE(Press(F10, false, true));
    EXPECT_DOUBLE_EQ(app->mTimeScale, 0.25);
    EXPECT_TRUE(Press(F10, false, true));
    EXPECT_DOUBLE_EQ(app->mTimeScale, 1.0);
    // Any other scale (a demo's fast-forward) goes to slow motion first.
    app->mTimeScale = 2.0;
    Press(F10, false, true);
    EXPECT_DOUBLE_EQ(app->mTimeScale, 0.25);
}

TEST_F(DiagnosticsTest, F10StepsOneUpdateAndOneDrawThenHoldsUntilShiftF10) {
    app->RunFor(clock, 200);
    ASSERT_TRUE(Press(F10));
    // Counts are taken after the step key, so 300 ms later exactly one more update and one more
    // draw show a single step.
    const int updates = app->mUpdateCount;
    const size_t draws = app->mDrawAt.size();
    app->RunFor(clock, 300);
    EXPECT_EQ(app->mUpdateCount, updates + 1);
    EXPECT_EQ(app->mDrawAt.size(), draws + 1);

    // Each further F10 allows one more step, even though 300 ms pass.
    Press(F10);
    app->RunFor(clock, 300);
    EXPECT_EQ(app->mUpdateCount, updates + 2);

    // Shift+F10 goes back to running: a second of updates, plus at most the 200 ms the loop ever owes.
    ASSERT_TRUE(Press(F10, true));
    EXPECT_EQ(app->mStepMode, 0);
    app->RunFor(clock, 1000);
    // At 100 updates a second, 1000 ms gives 100; the 200 ms the loop may owe adds up to 20, and
    // one more is allowed for rounding, hence 99..121.
    EXPECT_GE(app->mUpdateCount - (updates + 2), 99);
    EXPECT_LE(app->mUpdateCount - (updates + 2), 121);
}

TEST_F(DiagnosticsTest, F3TogglesTheOverlayAndShiftF3AdvancesItsMode) {
    auto* child = new Vexa::Widget();
    child->SetBounds(0, 0, 50, 50);
    app->GetWidgetManager()->AddChild(child);
    // Drawing once leaves the child clean, so its dirty flag afterwards shows whether switching
    // the overlay on forced a full redraw.
    app->GetWidgetManager()->DrawScreen();
    ASSERT_FALSE(child->mDirty);

    Vexa::StatsOverlay& overlay = app->GetDiagnostics().GetOverlay();
    EXPECT_FALSE(Press(F3));  // the game still sees F3
    EXPECT_TRUE(overlay.IsOn());
    EXPECT_TRUE(child->mDirty) << "turning the overlay on redraws everything";
    EXPECT_EQ(overlay.GetMode(), 0);
    Press(F3);
    EXPECT_FALSE(overlay.IsOn());

    // Shift+F3 switches an off overlay on and advances its mode; after mode 1 it wraps back to 0.
    Press(F3, true);
    EXPECT_TRUE(overlay.IsOn());
    EXPECT_EQ(overlay.GetMode(), 1);
    Press(F3, true);
    EXPECT_EQ(overlay.GetMode(), 0);
    app->GetWidgetManager()->RemoveChild(child);
    // The child was added by hand, so the test removes it from the manager before deleting it.
    delete child;
}

TEST_F(DiagnosticsTest, F2TimesUpdateDrawAndPresentBetweenTwoPresses) {
    // F2 starts the timers but is not consumed, like F3.
    EXPECT_FALSE(Press(F2));
    ASSERT_TRUE(Vexa::GetPerfTimers().IsRunning());
    app->RunFor(clock, 300);
    Press(F2);
    EXPECT_FALSE(Vexa::GetPerfTimers().IsRunning());
    const auto& timers = Vexa::GetPerfTimers().Timers();
    for (const char* name : {"Update", "Draw", "Present"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(timers.count(name));
        EXPECT_GT(timers.at(name).mCalls, 0);
    }
    // 300 ms at 100 updates a second gives about 30 timed Update calls.
    EXPECT_NEAR(timers.at("Update").mCalls, 30, 2);
    // Each present the display counted was timed once.
    EXPECT_EQ(timers.at("Present").mCalls, display->mPresents);
}

TEST_F(DiagnosticsTest, F11SavesTheScreenAndShiftF11DumpsEveryLiveImage) {
    uint32_t* bits = display->mScreen->GetBits();
    // The alpha byte is left 0 and the low bits vary by column, so single pixels can be told apart
    // after saving.
    for (int i = 0; i < 200 * 150; ++i) bits[i] = 0x00123456u + static_cast<uint32_t>(i % 200);
    EXPECT_TRUE(Press(F11));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vexa::ImageLib::ReadFileBytes(Vexa::StateFolder() + "/_screenshots/image1.png", bytes));
    auto saved = Vexa::ImageLib::DecodePNG(bytes.data(), bytes.size());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->mWidth, 200);
    ASSERT_EQ(saved->mHeight, 150);
    // Saved pixels equal the screen with alpha forced opaque; checked at the first pixel, the end
    // of the first row, and the last pixel.
    for (int i : {0, 199, 150 * 200 - 1}) EXPECT_EQ(saved->mBits[i], bits[i] | 0xFF000000u) << i;

    // One more image with pixel memory exists while the dump runs.
    Vexa::DDImage extra(display, app.get());
    extra.Create(3, 2);
    extra.GetBits();
    EXPECT_TRUE(Press(F11, true));
    std::vector<Vexa::FolderEntry> entries;
    ASSERT_TRUE(Vexa::ListFolder(Vexa::StateFolder() + "/_dump", entries));
    int pngs = 0, thumbs = 0, pages = 0;
    for (const auto& e : entries) {
        pngs += e.mName.rfind("img", 0) == 0;
        thumbs += e.mName.rfind("thumb", 0) == 0;
        pages += e.mName == "imagelist.html";
    }
    // One img file per image in the app's image set, one thumbnail per img file, and a single
    // index page.
    EXPECT_EQ(pngs, static_cast<int>(app->mImageSet.size()));
    EXPECT_EQ(thumbs, pngs);
    EXPECT_EQ(pages, 1);
}

TEST_F(DiagnosticsTest, ErrorFileStartsAnewEachRunThenAppends) {
    const std::string path = Vexa::StateFolder() + "/ScrError.txt";
    // Leftover text from an earlier run; the first log call of this run replaces it, so it must
    // not appear.
    ASSERT_TRUE(Vexa::WriteFileAtomic(path, "old run\n", 8));
    clock.mNow = 4242;
    app->LogErrorToFile("first");
    clock.mNow = 5000;
    app->LogErrorToFile("second problem");
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(Vexa::ReadWholeFile(path, bytes));
    const std::string text(bytes.begin(), bytes.end());
    // Each line is the message, the wall-clock time, then the clock's milliseconds.
    EXPECT_THAT(text, ::testing::MatchesRegex("first [0-2][0-9]:[0-5][0-9]:[0-5][0-9] 4242\n"
                                              "second problem [0-2][0-9]:[0-5][0-9]:[0-5][0-9] 5000\n"));
}

TEST_F(DiagnosticsTest, KeysDoNothingWhileDebugKeysAreOff) {
    app->mDebugKeysEnabled = false;
    // 17 is Ctrl; it stays held, as no key-up follows.
    app->WindowProc(Vexa::kMainWindow, Vexa::WM_KEYDOWN, 17, 0);
    app->ProcessQueuedMessages(false);
    app->WindowProc(Vexa::kMainWindow, Vexa::WM_KEYDOWN, F10, 0);
    app->ProcessQueuedMessages(false);
    EXPECT_DOUBLE_EQ(app->mTimeScale, 1.0);
    // Ctrl+Alt+D switches them on; then the same keys work.
    for (int key : {18, int('D')}) app->WindowProc(Vexa::kMainWindow, Vexa::WM_KEYDOWN, key, 0);
    app->ProcessQueuedMessages(false);
    EXPECT_TRUE(app->mDebugKeysEnabled);
    app->WindowProc(Vexa::kMainWindow, Vexa::WM_KEYDOWN, F10, 0);
    app->ProcessQueuedMessages(false);
    EXPECT_DOUBLE_EQ(app->mTimeScale, 0.25);
}

} // namespace
