/*
 * Exercises screensaver mode (mIsScreenSaver). It covers which incoming window messages end the
 * run, how a monitor power change opens a grace period for pointer moves and closes, when the
 * desktop screensaver is inhibited, and how startup differs in this mode. Messages go straight to
 * WindowProc, with a FakeClock moved on before each one. mMessageQueue is then inspected to see
 * whether input was swallowed and a WM_CLOSE queued in its place, and draining
 * ProcessQueuedMessages shows whether that close leads to shutdown. Subclasses override
 * QueryMonitorPower and expose PollMonitorPower and UpdateScreenSaverInhibit so the tests can
 * drive them directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

// One scripted message plus a delay, so a case can place events at set times after the monitor
// power command.
struct Msg {
    int window;
    unsigned message;
    uint32_t wParam;
    int32_t lParam;
    uint32_t advanceMs;  // the clock moves on by this much first
};

// MakeLParam packs the pointer position into lParam as the main window would receive it.
Msg Move(int x, int y, uint32_t advance = 0) { return {kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(x, y), advance}; }
Msg Main(unsigned message, uint32_t wParam = 0, uint32_t advance = 0) { return {kMainWindow, message, wParam, 0, advance}; }
// A monitor power command; it opens the grace window that the later cases time with advanceMs.
const Msg kMonitorPower{kMainWindow, WM_SYSCOMMAND, SC_MONITORPOWER, 2, 0};

class ScreenSaverTest : public ::testing::Test {
protected:
    void SetUp() override { SetClock(&clock); }
    void TearDown() override { SetClock(nullptr); }
    FakeClock clock;
};

// The user's first key, button, switch to another window or real pointer movement ends the run: the
// input itself reaches no widget and a close request is queued in its place. Forgiven pointer
// moves, and moves or closes just after the monitor's power changed, leave it running.
TEST_F(ScreenSaverTest, InputEndsTheRunExceptForgivenMovesAndWhatTheMonitorMayHaveCaused) {
    // Worked timing for the grace, with the power command at t=0: moves right after it are
    // allowed, and so are Move(30,30) at t=500 and a close at t=999. A move at t=1000 ends the
    // run, as does any key even at t=10.
    struct Case {
        const char* what;
        std::vector<Msg> messages;
        bool ends;
    } cases[] = {
        {"a key", {Main(WM_KEYDOWN, 'A')}, true},
        {"Alt with a key", {Main(WM_SYSKEYDOWN, 13)}, true},
        {"left button", {Main(WM_LBUTTONDOWN, MK_LBUTTON)}, true},
        {"right button", {Main(WM_RBUTTONDOWN, MK_RBUTTON)}, true},
        {"middle button", {Main(WM_MBUTTONDOWN, MK_MBUTTON)}, true},
        {"another window comes to the front", {Main(WM_ACTIVATEAPP, 0)}, true},
        {"a close request", {Main(WM_CLOSE)}, true},
        {"three moves are forgiven", {Move(5, 5), Move(9, 9), Move(20, 20)}, false},
        {"the fourth is not", {Move(5, 5), Move(9, 9), Move(20, 20), Move(30, 30)}, true},
        {"moves to where the pointer already is do not count",
         {Move(5, 5), Move(5, 5), Move(5, 5), Move(5, 5), Move(9, 9), Move(9, 9)}, false},
        {"the window's own activation", {Main(WM_ACTIVATEAPP, 1)}, false},
        {"timer and key release", {Main(WM_TIMER, 100), Main(WM_KEYUP, 'A')}, false},
        {"moves and a close just after the monitor's power changed",
         {kMonitorPower, Move(5, 5), Move(9, 9), Move(20, 20), Move(30, 30, 500), Main(WM_CLOSE, 0, 499)}, false},
        {"a move a second after it",
         {kMonitorPower, Move(5, 5), Move(9, 9), Move(20, 20), Move(30, 30, 500), Move(40, 40, 500)}, true},
        {"a key just after it", {kMonitorPower, Main(WM_KEYDOWN, 'A', 10)}, true},
        {"the window-switching commands", {Main(WM_SYSCOMMAND, SC_NEXTWINDOW), Main(WM_SYSCOMMAND, SC_CLOSE)}, false},
        {"a close request to the invisible window", {{kInvisibleWindow, WM_CLOSE, 0, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        TestApp app;
        app.mIsScreenSaver = true;
        // Each delay is applied before its message is sent, so advanceMs counts from the previous
        // message.
        for (const Msg& m : c.messages) {
            clock.Advance(m.advanceMs);
            app.WindowProc(m.window, m.message, m.wParam, m.lParam);
        }
        bool closeQueued = false;
        for (const QueuedMessage& q : app.mMessageQueue) {
            closeQueued |= q.mMessage == WM_CLOSE && q.mWindow == kMainWindow;
            // Screensaver input must never be forwarded; the range check covers every button
            // message from left-down to middle-double-click.
            EXPECT_FALSE(q.mMessage == WM_KEYDOWN || q.mMessage == WM_SYSKEYDOWN || q.mMessage == WM_MOUSEMOVE ||
                         (q.mMessage >= WM_LBUTTONDOWN && q.mMessage <= WM_MBUTTONDBLCLK))
                << c.what << ": input reached the queue";
        }
        EXPECT_EQ(closeQueued, c.ends) << c.what;
        // Drains the queue until it reports nothing left, so a queued close has been acted on
        // before mShuttingDown is read.
        while (app.ProcessQueuedMessages(false)) {
        }
        EXPECT_EQ(static_cast<bool>(app.mShuttingDown), c.ends) << c.what;
    }
}

// The monitor's power is polled: a change becomes the command that opens the grace period.
class MonitorApp : public TestApp {
public:
    // Reports whatever level the test last set, so changing mLevel between polls looks like the
    // monitor changing power.
    bool QueryMonitorPower(int& level) override {
        level = mLevel;
        return true;
    }
    using TestApp::PollMonitorPower;
    // -1 is the level seen on the first poll; switching to 2 is the change the second poll
    // detects.
    int mLevel = -1;
};

TEST_F(ScreenSaverTest, AMonitorPowerChangeSeenByPollingGivesTheGrace) {
    MonitorApp app;
    app.mIsScreenSaver = true;
    // The first poll sets the level that the next poll compares against.
    app.PollMonitorPower(clock.Now());
    clock.Advance(100);
    app.mLevel = 2;
    app.PollMonitorPower(clock.Now());
    // Five distinct moves, more than the three forgiven without grace, are all swallowed without
    // queuing a close.
    for (int i = 1; i <= 5; ++i) app.WindowProc(kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(i * 10, 0));
    EXPECT_TRUE(app.mMessageQueue.empty()) << "moves right after the monitor went off";
    // 1000 ms later the grace has ended, so the next move queues exactly one WM_CLOSE.
    clock.Advance(1000);
    app.WindowProc(kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(99, 0));
    ASSERT_EQ(app.mMessageQueue.size(), 1u);
    EXPECT_EQ(app.mMessageQueue.front().mMessage, static_cast<unsigned>(WM_CLOSE));
}

// The desktop's screensaver (and monitor power-saving) is held off while the game loads, fills the
// screen or forbids power-saving; a screensaver run lets the monitor power down once loaded.
TEST_F(ScreenSaverTest, TheDesktopsScreensaverIsHeldOffWhileLoadingOrInFullScreen) {
    // Read across the rows: the screensaver is inhibited while loading, in full screen, or when
    // monitor power-saving is barred. A framed, loaded game releases it, and in screensaver mode a
    // loaded game releases it even in full screen.
    struct Case {
        const char* what;
        bool loaded, framed, powerSavingAllowed, screenSaverMode, inhibited;
    } cases[] = {
        {"loading in a window", false, true, true, false, true},
        {"playing in a window", true, true, true, false, false},
        {"playing in full screen", true, false, true, false, true},
        {"power-saving barred", true, true, false, false, true},
        {"screensaver run, loaded", true, false, true, true, false},
        {"screensaver run, loading", false, false, true, true, true},
    };
    // The local subclass only widens access to UpdateScreenSaverInhibit so the loop can call it.
    class InhibitApp : public TestApp {
    public:
        using TestApp::UpdateScreenSaverInhibit;
    };
    for (const Case& c : cases) {
        InhibitApp app;
        app.mLoadingCompleteHandled = c.loaded;
        app.mIsPhysWindowed = c.framed;
        app.mAllowMonitorPowersave = c.powerSavingAllowed;
        app.mIsScreenSaver = c.screenSaverMode;
        app.UpdateScreenSaverInhibit();
        EXPECT_EQ(app.mScreenSaverInhibited, c.inhibited) << c.what;
    }
}

// Started as a screensaver: several may run at once, a crash-free end is not waited for, and the
// pointer is hidden.
TEST_F(ScreenSaverTest, StartsWithoutInstanceCheckOrRunMarkAndWithoutACursor) {
    // A temporary directory serves as both config and state home, so the settings and run mark
    // written by Init stay out of the user's own.
    char tmpl[] = "/tmp/vexa-screensaver-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    setenv("XDG_STATE_HOME", root.c_str(), 1);
    {
        class StayingApp : public TestApp {
            // Answers true, so Init keeps the current working directory.
            bool KeepWorkingDirectory(const std::string&) override { return true; }
        } app;
        app.mRegKey = "Quillmoth\\ScreenSaverTest";
        app.mProdName = "ScreenSaverTest";
        // Single-instance checking is switched on, so its absence below comes from -screensaver
        // alone.
        app.mSingleInstanceEnabled = true;
        app.mCommandLineArgs = {"-screensaver"};
        app.Init();
        EXPECT_TRUE(app.mIsScreenSaver);
        // No single-instance object is created, so several screensaver copies can run together.
        EXPECT_EQ(app.mSingleInstance, nullptr);
        int inProgress = 0;
        // No InProgress value is written in this mode, so no later start looks for an unclean end
        // of this run.
        EXPECT_FALSE(app.ReadRegInt("InProgress", inProgress));
        // Cursor 11 is the one CursorTest shows choosing no cursor at all, which keeps the pointer
        // hidden.
        EXPECT_EQ(app.mCursorNum, 11);
    }
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_STATE_HOME");
    // Runs after the app's scope has closed, so the app no longer writes into the tree being
    // removed.
    std::system(("rm -rf " + root).c_str());
}

} // namespace
