/*
 * Drives a test application through its window procedure and message loop and checks what reaches
 * a probe widget, which logs each event it gets. Messages passed to WindowProc are only queued;
 * ProcessQueuedMessages is called until it returns false to deliver them all. The tests cover
 * clicks, wheel and keys, the cursor refresh on entry, the pointer leaving the window as seen by
 * the timer, and the frame loop run on a fake clock.
 */
#include <gtest/gtest.h>

#include "tests/framework/app/TestApp.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace {

using namespace Vexa;
using Names = std::vector<std::string>;

// Window messages, queued by the window procedure and delivered by the loop, reach the widget.
TEST(AppInputTest, QueuedMouseMessagesReachTheWidgetWithTheirClickCodes) {
    TestApp app;
    std::vector<std::string> log;
    ProbeWidget w(&log, "w", 100, 100, 50, 50);
    app.mWidgetManager->AddChild(&w);
    // The widget sits at 100,100, so this point arrives in its own coordinates as 10,20.
    const int32_t at = MakeLParam(110, 120);
    const struct { unsigned message; uint32_t held; } clicks[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0},          {WM_LBUTTONDBLCLK, MK_LBUTTON},
        {WM_LBUTTONUP, 0},            {WM_RBUTTONDOWN, MK_RBUTTON}, {WM_RBUTTONUP, 0},
        {WM_RBUTTONDBLCLK, MK_RBUTTON}, {WM_RBUTTONUP, 0},        {WM_MBUTTONDOWN, MK_MBUTTON},
        {WM_MBUTTONUP, 0},
    };
    // Codes in the log: b0 left, b1 right, b2 middle; c2 marks a double-click down, and every up
    // carries c1.
    for (const auto& c : clicks) app.WindowProc(kMainWindow, c.message, c.held, at);
    // One wheel notch of 120 in the high word arrives as wheel 1.
    app.WindowProc(kMainWindow, WM_MOUSEWHEEL, static_cast<uint32_t>(120) << 16, at);
    app.WindowProc(kMainWindow, WM_KEYDOWN, 'K', 0);
    app.WindowProc(kMainWindow, WM_CHAR, 'k', 0);
    // Focus is set before delivery, so the queued key and character reach w: 'K' logs as 75 and
    // 'k' as 107.
    app.mWidgetManager->SetFocusWidget(&w);
    log.clear();
    while (app.ProcessQueuedMessages(true)) {
    }

    Names downsAndUps;
    // Only button, wheel, key and char lines are kept; other logged events are dropped.
    for (const std::string& line : log)
        if (line.rfind("w down", 0) == 0 || line.rfind("w up", 0) == 0 || line.rfind("w wheel", 0) == 0 ||
            line.rfind("w key", 0) == 0 || line.rfind("w char", 0) == 0)
            downsAndUps.push_back(line);
    EXPECT_EQ(downsAndUps, (Names{"w down 10,20 b0 c1", "w up 10,20 b0 c1", "w down 10,20 b0 c2", "w up 10,20 b0 c1",
                                  "w down 10,20 b1 c1", "w up 10,20 b1 c1", "w down 10,20 b1 c2", "w up 10,20 b1 c1",
                                  "w down 10,20 b2 c1", "w up 10,20 b2 c1", "w wheel 1", "w keydown 75",
                                  "w char 107"}));
    EXPECT_TRUE(app.mWidgetManager->mMouseIn);
    // After the last up no widget is held down.
    EXPECT_EQ(app.mWidgetManager->mLastDownWidget, nullptr);
    app.mWidgetManager->RemoveChild(&w);
}

TEST(AppInputTest, TheCursorIsRefreshedWhenTheMouseComesIn) {
    class CursorApp : public TestApp {
    public:
        void RefreshCursor() override { ++mRefreshes; }
        int mRefreshes = 0;
    } app;
    app.WindowProc(kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(5, 5));
    app.WindowProc(kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(6, 6));
    while (app.ProcessQueuedMessages(true)) {
    }
    // Only the first move brings the mouse in, so the cursor is refreshed once.
    EXPECT_EQ(app.mRefreshes, 1);
    EXPECT_TRUE(app.mWidgetManager->mMouseIn);
}

// The timer notices the pointer gone from the window and tells the widgets where it went: a button
// still held is released there when the window then loses the focus, not where the pointer last was
// inside.
TEST(AppInputTest, ThePointerLeavingIsHandledWhereItWent) {
    class PointerApp : public TestApp {
    public:
        // Reports the pointer position and whether it is over the window; the test moves it
        // outside before the timer fires.
        bool ReadPointer(int& x, int& y) override {
            x = mX;
            y = mY;
            return mOver;
        }
        int mX = 0, mY = 0;
        bool mOver = true;
    } app;
    app.mInMainLoop = true;
    std::vector<std::string> log;
    ProbeWidget w(&log, "w", 100, 100, 50, 50);
    app.mWidgetManager->AddChild(&w);
    auto deliver = [&app](unsigned message, uint32_t wParam, int32_t lParam) {
        app.WindowProc(kMainWindow, message, wParam, lParam);
        while (app.ProcessQueuedMessages(true)) {
        }
    };
    deliver(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(110, 120));
    app.mOver = false;
    app.mX = -30;
    app.mY = 700;
    log.clear();
    // The timer sees the pointer outside and logs a leave.
    deliver(WM_TIMER, 100, 0);
    EXPECT_FALSE(app.mWidgetManager->mMouseIn);
    deliver(WM_ACTIVATEAPP, 0, 0);
    // The up is at -30,700 in widget coordinates: -30 - 100 = -130, 700 - 100 = 600.
    EXPECT_EQ(log, (Names{"w leave", "w up -130,600 b0 c1"}));
    app.mWidgetManager->RemoveChild(&w);
}

TEST(AppInputTest, TheFrameLoopTicksAndDrawsTheWidgets) {
    FakeClock clock;
    SetClock(&clock);
    {
        // The inner block destroys the app before the clock is unset.
        TestApp app;
        std::vector<std::string> log;
        ProbeWidget w(&log, "w", 0, 0, 50, 50);
        app.mWidgetManager->AddChild(&w);
        // Frame timing starts at the fake clock's current time.
        app.mLastTime = clock.mNow;
        app.RunFor(clock, 100);
        int ticks = 0, paints = 0;
        for (const std::string& line : log) {
            ticks += line == "w tick";
            paints += line.rfind("w paint", 0) == 0;
        }
        EXPECT_GE(paints, 1);
        EXPECT_LE(paints, ticks);
        // 100 ms of fake time gives about ten ticks; paints are at least one and no more than
        // ticks.
        EXPECT_GE(ticks, 9);
        EXPECT_LE(ticks, 11);
        EXPECT_EQ(ticks, app.mUpdateCount);
        app.mWidgetManager->RemoveChild(&w);
    }
    SetClock(nullptr);
}

} // namespace
