/*
 * Tests the demo dialogs and the time arithmetic behind them: typed times folded into seconds,
 * jump targets counted back from the recording's end, and marker rows showing the time between
 * marker and end. The fixture provides a playing demo with a recorded total of 20000 updates and a
 * private config folder, where the jump dialog keeps its last text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/demo/Demo.h"
#include "framework/demo/DemoDialogs.h"
#include "framework/demo/DemoTime.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

TEST(DemoTimeTest, TypedTimesFoldIntoSecondsBeforeTheEnd) {
    struct Case {
        const char* text;
        long long seconds;
    } cases[] = {{"2:00", 120}, {"1:30", 90}, {"90", 90}, {"1:00:00", 3600}, {"", 0}, {"x:5", 5},
                 {"99999999999999999999:99999999999999999999", (1LL << 31) * 60 + (1LL << 31)}};
    // A part without digits counts as zero, and the overflowing case expects each part to stop at
    // 1<<31 before the minutes are multiplied by 60.
    for (const Case& c : cases) EXPECT_EQ(ParseJumpSeconds(c.text), c.seconds) << c.text;
    // Two minutes at 10 ms per update is 12000 updates, and the expected target lies 12100 updates
    // before the end of 20000, at 7900.
    EXPECT_EQ(JumpTargetBeforeEnd(20000, ParseJumpSeconds("2:00"), 10), 20000 - 12100);
    // At 10 ms per update, 372300 updates are 3723 seconds, shown as 01:02:03.
    EXPECT_EQ(MarkerEntryText("bomb", 1000, 1000 + 100 * 3723, 10), "bomb (01:02:03)");
}

class DemoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = std::filesystem::temp_directory_path() / ("demo-dialog-" + std::to_string(getpid()));
        setenv("XDG_CONFIG_HOME", mFolder.c_str(), 1);
        mApp.mRegKey = "Test\\Dialogs";
        mDemo.mPlaying = true;
        mDemo.mRecordedTotal = 20000;
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }
    std::string mFolder;
    TestApp mApp;
    // Initialised from mApp, which is declared above it and so is constructed first.
    Demo& mDemo = *mApp.GetDemo();
};

TEST_F(DemoDialogTest, JumpToTimeRemembersTheTextAndJumpsBeforeTheEnd) {
    {
        JumpToTimeDialog dialog(&mDemo);
        EXPECT_EQ(dialog.mEdit->GetText(), "");
        for (char c : std::string("2:00")) dialog.mEdit->CharTyped(c);
        dialog.mEdit->CharTyped('\r');  // Enter answers OK
        dialog.Finish();
    }
    EXPECT_EQ(mDemo.mJumpTarget, 20000 - 12100);
    // The next dialog offers the same text, selected, and Cancel changes nothing.
    mDemo.mJumpTarget = 0;
    JumpToTimeDialog again(&mDemo);
    EXPECT_EQ(again.mEdit->GetText(), "2:00");
    EXPECT_TRUE(again.mEdit->mAllSelected);
    again.mResult = Dialog::ID_CANCEL;
    again.Finish();
    EXPECT_EQ(mDemo.mJumpTarget, 0);
    // It is the viewer's setting: never a demo event, even while a demo plays.
    EXPECT_EQ(mDemo.mStream.EventCount(), 0);
}

TEST_F(DemoDialogTest, MarkerListShowsTheMarkersAheadAndJumpsToOne) {
    mDemo.mMarkers = {{"start", 100}, {"first word", 5000}, {"bomb", 17000}};
    mApp.mUpdateCount = 1000;
    MarkerListDialog dialog(&mDemo);
    // The marker at 100 lies behind update 1000 and is left out; each shown time is the recorded
    // total minus the marker, 15000 and 3000 updates, that is 150 and 30 seconds.
    EXPECT_EQ(dialog.mList->GetLines(), (std::vector<std::string>{"first word (00:02:30)", "bomb (00:00:30)"}));
    int y = 0;
    while (dialog.mList->IndexAt(y) != 1 && y < 1000) ++y;
    dialog.mList->PointerDown(10, y, 0, 1);  // one click selects
    EXPECT_EQ(dialog.mResult, Dialog::kNoResult);
    dialog.mList->PointerDown(10, y, 0, 2);  // the double click jumps
    EXPECT_EQ(mDemo.mJumpTarget, 17000);
    EXPECT_EQ(dialog.mResult, Dialog::ID_OK);
}

} // namespace
