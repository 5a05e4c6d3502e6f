/*
 * Feeds window messages straight into TestApp::WindowProc and checks what it places in
 * mMessageQueue, then what ProcessQueuedMessages does with those entries. No real window is made.
 */
#include <gtest/gtest.h>

#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

// Reduces the queue to its message ids, in queue order, so a whole sequence can be compared at
// once.
std::vector<unsigned> QueuedIds(const TestApp& app) {
    std::vector<unsigned> ids;
    for (const QueuedMessage& m : app.mMessageQueue) ids.push_back(m.mMessage);
    return ids;
}

TEST(WindowQueueTest, TimerMessagesInARowAreQueuedOnce) {
    TestApp app;
    app.WindowProc(kMainWindow, WM_TIMER, 100, 0);
    app.WindowProc(kMainWindow, WM_TIMER, 100, 0);
    app.WindowProc(kMainWindow, WM_MOUSEMOVE, 0, MakeLParam(3, 4));
    // A timer that follows another message is queued again; only back-to-back timers collapse into
    // one.
    app.WindowProc(kMainWindow, WM_TIMER, 100, 0);
    EXPECT_EQ(QueuedIds(app), (std::vector<unsigned>{WM_TIMER, WM_MOUSEMOVE, WM_TIMER}));
}

TEST(WindowQueueTest, NothingIsQueuedBehindACloseRequest) {
    TestApp app;
    app.WindowProc(kMainWindow, WM_KEYDOWN, 'A', 0);
    app.WindowProc(kMainWindow, WM_CLOSE, 0, 0);
    app.WindowProc(kMainWindow, WM_KEYDOWN, 'B', 0);
    app.WindowProc(kMainWindow, WM_TIMER, 100, 0);
    EXPECT_EQ(QueuedIds(app), (std::vector<unsigned>{WM_KEYDOWN, WM_CLOSE}));
}

TEST(WindowQueueTest, CtrlAndAltAreTrackedFromKeyMessages) {
    TestApp app;
    // Key codes 17 and 18 are the Windows virtual keys for Ctrl and Alt, and Alt arrives as a
    // system key.
    app.WindowProc(kMainWindow, WM_KEYDOWN, 17, 0);
    app.WindowProc(kMainWindow, WM_SYSKEYDOWN, 18, 0);
    EXPECT_TRUE(app.mCtrlDown);
    EXPECT_TRUE(app.mAltDown);
    app.WindowProc(kMainWindow, WM_KEYUP, 17, 0);
    EXPECT_FALSE(app.mCtrlDown);
}

TEST(WindowQueueTest, QueuedCloseShutsTheApplicationDown) {
    TestApp app;
    app.WindowProc(kMainWindow, WM_CLOSE, 0, 0);
    // WindowProc only queues the close; the shutdown waits for processing, which then returns
    // false.
    EXPECT_FALSE(app.mShuttingDown);
    EXPECT_FALSE(app.ProcessQueuedMessages(true));
    EXPECT_TRUE(app.mShuttingDown);
    EXPECT_TRUE(app.mUserClosed);
}

TEST(WindowQueueTest, MinimisingMutesAndRestoringUnmutes) {
    TestApp app;
    app.WindowProc(kMainWindow, WM_SIZE, SIZE_MINIMIZED, 0);
    app.ProcessQueuedMessages(true);
    EXPECT_TRUE(app.mMinimized);
    EXPECT_FALSE(app.mHasFocus);
    EXPECT_TRUE(app.IsMuted());
    app.WindowProc(kMainWindow, WM_SIZE, SIZE_RESTORED, 0);
    app.ProcessQueuedMessages(true);
    EXPECT_TRUE(app.mHasFocus);
    EXPECT_FALSE(app.IsMuted());
}

} // namespace
