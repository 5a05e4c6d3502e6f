/*
 * Drives TestApp's frame loop against a FakeClock installed with Vexa::SetClock. It checks update
 * pacing under the timer and under vertical sync, after stalls, at different time scales, and
 * while idle-suspended. RunFor and RunUntilIdle move the fake clock on while the app records
 * mUpdateCount, mSleepCount, the update fractions, and the update count at each draw (mDrawAt),
 * from which MaxUpdatesBetweenDraws is computed. The fixture installs the clock before creating
 * the app and seeds mLastTime from it, and it tears down in reverse order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/framework/app/TestApp.h"

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vexa::SetClock(&clock);
        app = std::make_unique<TestApp>();
        // Seeding mLastTime from the fake clock keeps the first step from treating the clock's
        // whole current value as elapsed time.
        app->mLastTime = clock.Now();
    }
    void TearDown() override {
        // The app is reset before the clock is cleared, mirroring SetUp's order, so the app never
        // outlives the installed clock.
        app.reset();
        Vexa::SetClock(nullptr);
    }
    FakeClock clock;
    std::unique_ptr<TestApp> app;
};

TEST_F(FrameLoopTest, TimerPacingRunsOneHundredUpdatesPerSecond) {
    app->RunFor(clock, 1000);
    // Timer pacing runs one update per 10 ms, so 1000 ms gives 100 updates, give or take one at
    // the edges. Each update has a full fraction of 1.0, and the loop sleeps rather than spins
    // between them.
    EXPECT_NEAR(app->mUpdateCount, 100, 1);
    EXPECT_GT(app->mSleepCount, 0);
    for (double f : app->mFractions) EXPECT_DOUBLE_EQ(f, 1.0);
}

TEST_F(FrameLoopTest, LongStallCatchesUpAtMostTwoHundredMilliseconds) {
    app->RunFor(clock, 500);
    const int before = app->mUpdateCount;
    const size_t drawsBefore = app->mDrawAt.size();
    clock.Advance(5000);  // the game froze for five seconds
    // RunUntilIdle keeps stepping until no owed time remains, so the whole catch-up is measured in
    // one go.
    app->RunUntilIdle(clock);
    // Only 200 ms of lag is owed: 20 updates, never more than 10 between two draws.
    EXPECT_EQ(app->mUpdateCount - before, 20);
    // Keeps the last draw from before the stall as the starting point, so the updates leading up
    // to the first draw after the stall are counted.
    app->mDrawAt.erase(app->mDrawAt.begin(), app->mDrawAt.begin() + static_cast<long>(drawsBefore) - 1);
    EXPECT_LE(app->MaxUpdatesBetweenDraws(), 10);
    // 20 updates with at most 10 between draws need at least two gaps, hence at least three draw
    // points, which shows the catch-up was spread over several frames.
    EXPECT_GE(app->mDrawAt.size(), 3u);
    // And it is back in step afterwards.
    const int after = app->mUpdateCount;
    app->RunFor(clock, 1000);
    EXPECT_NEAR(app->mUpdateCount - after, 100, 1);
}

TEST_F(FrameLoopTest, TimeScaleSlowsUpdatesAndCapsThemPerDraw) {
    struct Case {
        double scale;
        int updatesPerSecond;
        int maxBetweenDraws;
    };
    // Updates scale with the factor: 0.25 gives 25 per second and 2.0 gives 200. The per-draw cap
    // scales too: 10 at 1.0, no more than 3 at 0.25, and 20 at 2.0.
    for (Case c : {Case{1.0, 100, 10}, Case{0.25, 25, 3}, Case{2.0, 200, 20}}) {
        SCOPED_TRACE(c.scale);
        // The fixture runs SetUp once per test, so calling TearDown and then SetUp gives each case
        // a fresh app and start time against the same clock.
        TearDown();
        SetUp();
        app->mTimeScale = c.scale;
        app->RunFor(clock, 1000);
        EXPECT_NEAR(app->mUpdateCount, c.updatesPerSecond, 1);
        // A 3 s jump forces a catch-up, so the per-draw cap is actually exercised.
        clock.Advance(3000);
        app->RunFor(clock, 100);
        EXPECT_LE(app->MaxUpdatesBetweenDraws(), c.maxBetweenDraws);
    }
}

// A scale of 0 stops both updating and drawing, yet WindowProc messages are still handled, so a
// close request still starts shutdown.
TEST_F(FrameLoopTest, ScaleZeroFreezesUpdatesAndDrawingButMessagesStillArrive) {
    app->mTimeScale = 0.0;
    app->RunFor(clock, 1000);
    EXPECT_EQ(app->mUpdateCount, 0);
    EXPECT_TRUE(app->mDrawAt.empty());
    app->WindowProc(Vexa::kMainWindow, Vexa::WM_CLOSE, 0, 0);
    app->RunFor(clock, 50);
    EXPECT_TRUE(app->mShuttingDown);
}

TEST_F(FrameLoopTest, VSyncPacingAtSixtyHertzRunsFractionalUpdates) {
    app->mVSyncUpdates = true;
    app->mRefreshRate = 60;
    app->mIsPhysWindowed = false;  // full screen: the display paces the frames
    app->SetDisplay(new FakeDisplay(clock, 17, 60));
    app->RunFor(clock, 2000);
    ASSERT_FALSE(app->mFractions.empty());
    // At 60 Hz each frame carries 100/60 of an update, that is 1000/600 = 1.6667, because updates
    // are paced at 100 per second.
    for (double f : app->mFractions) EXPECT_NEAR(f, 1000.0 / 600.0, 1e-9);
    // Each frame stands for 1.667 updates: about 100 updates per second of frames.
    const double perFrame = static_cast<double>(app->mUpdateCount) / static_cast<double>(app->mFractions.size());
    EXPECT_NEAR(perFrame, 1.667, 0.05);
    // The display keeps pace with its claimed rate, so the vsync check leaves it marked as
    // working.
    EXPECT_FALSE(app->mVSyncBroken);
}

TEST_F(FrameLoopTest, VSyncAtOneHundredHertzIsOneUpdatePerFrame) {
    app->mVSyncUpdates = true;
    app->mRefreshRate = 100;
    app->mIsPhysWindowed = false;
    app->SetDisplay(new FakeDisplay(clock, 10, 100));
    app->RunFor(clock, 1000);
    for (double f : app->mFractions) EXPECT_DOUBLE_EQ(f, 1.0);
    // At 100 Hz one frame equals one update, so the update count follows the frame count.
    EXPECT_NEAR(app->mUpdateCount, static_cast<int>(app->mFractions.size()), 1);
}

TEST_F(FrameLoopTest, FastDisplaySwitchesToTimerPacingForGood) {
    app->mVSyncUpdates = true;
    app->mRefreshRate = 60;
    app->mIsPhysWindowed = false;
    // Claims 60 Hz but finishes every frame in 5 ms: 100 updates take well under 800 ms.
    app->SetDisplay(new FakeDisplay(clock, 5, 60));
    // Starts the vsync check window now, so the measurement covers only frames from this point on.
    app->mVSyncCheckTime = clock.Now();
    app->RunFor(clock, 2000);
    EXPECT_TRUE(app->mVSyncBroken);
    // From then on the timer paces the game at its true speed.
    const int before = app->mUpdateCount;
    app->RunFor(clock, 1000);
    // After the switch the timer gives 100 updates per second again, and mVSyncBroken stays set
    // instead of vsync being retried.
    EXPECT_NEAR(app->mUpdateCount - before, 100, 2);
    EXPECT_TRUE(app->mVSyncBroken);
}

// With mIsPhysWindowed true the app paces by the timer despite mVSyncUpdates, as the sleeps show.
TEST_F(FrameLoopTest, FramedWindowNeverUsesVSyncTiming) {
    app->mVSyncUpdates = true;
    app->mRefreshRate = 60;
    app->mIsPhysWindowed = true;
    app->SetDisplay(new FakeDisplay(clock, 5, 60));
    app->RunFor(clock, 1000);
    EXPECT_NEAR(app->mUpdateCount, 100, 2);
    EXPECT_GT(app->mSleepCount, 0);
}

TEST_F(FrameLoopTest, SuspendCountdownDropsOwedTime) {
    app->RunFor(clock, 100);
    // While mSuspendCountdown is set, the 150 ms that pass are not caught up: at most one update
    // follows instead of about 15.
    app->mSuspendCountdown = 500;
    clock.Advance(150);
    const int before = app->mUpdateCount;
    app->RunUntilIdle(clock);
    EXPECT_LE(app->mUpdateCount - before, 1);
}

} // namespace

namespace {

// A desktop whose screensaver starts after 60 s and that sees the user's input itself.
class IdleDesktopApp : public TestApp {
public:
    // Reports a 60 s screensaver timeout, enabled and not running, with idle time counted from the
    // last desktop input the test records.
    bool QueryScreenSaver(int& timeout, bool& enabled, bool& running, uint32_t& idleMs) override {
        timeout = 60;
        enabled = true;
        running = false;
        idleMs = Vexa::TickCount() - mDesktopInputAt;
        return true;
    }
    uint32_t mDesktopInputAt = 0;
};

TEST(IdleSuspensionTest, FramedWindowStopsAfterTheTimeoutLessTwoSecondsAndResumesOnInput) {
    FakeClock clock;
    Vexa::SetClock(&clock);
    {
        IdleDesktopApp app;
        app.mLastTime = clock.Now();
        app.mStartTime = clock.Now();
        app.mDesktopInputAt = clock.Now();
        app.mLoadingCompleteHandled = true;
        app.RunFor(clock, 57000);
        EXPECT_FALSE(app.mIdleSuspended);
        app.RunFor(clock, 2500);
        EXPECT_TRUE(app.mIdleSuspended) << "58 s without input";
        const int updates = app.mUpdateCount;
        const size_t draws = app.mDrawAt.size();
        app.RunFor(clock, 3000);
        EXPECT_EQ(app.mUpdateCount, updates);
        // Draws may still happen while suspended, but each one repeats the frozen update count.
        EXPECT_TRUE(std::all_of(app.mDrawAt.begin() + static_cast<long>(draws), app.mDrawAt.end(),
                                [&](int at) { return at == updates; }));
        app.mDesktopInputAt = clock.Now();  // the user touches the mouse (in any program)
        app.RunFor(clock, 1500);
        EXPECT_FALSE(app.mIdleSuspended);
        EXPECT_GT(app.mUpdateCount, updates);
    }
    Vexa::SetClock(nullptr);
}

} // namespace
