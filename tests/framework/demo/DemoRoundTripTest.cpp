/*
 * Records a scripted session on a fake clock and plays it back, checking that a probe widget logs
 * the same inputs, random draws and setting reads at the same update counts. Recording feeds the
 * script through WindowProc, with the clock moved up to each input's time; playback repeats
 * LoopStep while the clock moves 3 ms a step, so frames group the updates differently. A second
 * test plays generated event streams to check that playback reaches its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/AppRandom.h"
#include "framework/demo/Demo.h"
#include "framework/platform/Paths.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

// Writes down everything the game side sees, stamped with the update count, and draws a random
// number on every update so that the seed shows.
class Probe : public Widget {
public:
    explicit Probe(VexaAppBase* app) : mApp(app) {}
    void Tick() override {
        // A draw every 25 updates ties the log to the seed, so a playback with another seed would
        // log other numbers.
        if (mApp->GetUpdateCount() % 25 == 0) Note("draw " + std::to_string(RandomNext() % 1000));
    }
    void PointerMove(int x, int y) override { Note("move " + std::to_string(x) + "," + std::to_string(y)); }
    void PointerDown(int x, int y, int code) override {
        Note("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(code));
        // For code -1 the stored setting is logged and then raised by one, so playback must return
        // the recorded value, not the 1000 written before it.
        if (code == -1) {
            // A setting read in the middle of play, as an options dialog would.
            int volume = -1;
            mApp->ReadRegInt("ProbeVolume", volume);
            Note("read " + std::to_string(volume));
            mApp->WriteRegInt("ProbeVolume", volume + 1);
        }
    }
    void PointerUp(int x, int y, int code) override {
        Note("up " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(code));
    }
    void KeyPressed(int key) override { Note("key " + std::to_string(key)); }
    void CharTyped(int ch) override { Note("char " + std::to_string(ch)); }
    void WheelTurned(int delta) override { Note("wheel " + std::to_string(delta)); }
    // Each entry begins with the update count, so equal logs also mean equal timing.
    void Note(const std::string& what) { mLog.push_back(std::to_string(mApp->GetUpdateCount()) + " " + what); }

    VexaAppBase* mApp;
    std::vector<std::string> mLog;
};

class DemoApp : public TestApp {
public:
    DemoApp() {
        mRegKey = "Test\\RoundTrip";
        mProbe = new Probe(this);
        // The probe covers the whole window and holds focus, so every pointer and key input in the
        // script reaches it.
        mProbe->SetBounds(0, 0, mWidth, mHeight);
        mWidgetManager->AddChild(mProbe);
        mWidgetManager->SetFocusWidget(mProbe);
        mWidgetManager->mMouseIn = true;
        // Loading ends at the first update: where it ended is part of the recording.
        mLoadingCompleteHandled = false;
        mLoadingFinished = true;
    }
    ~DemoApp() override {
        // The app owns the probe: it is detached from the widget manager first and then deleted.
        mWidgetManager->RemoveChild(mProbe);
        delete mProbe;
    }
    Probe* mProbe;
};

struct Input {
    // Milliseconds after the recording's start at which the message is sent.
    uint32_t atMs;
    unsigned message;
    uint32_t wParam;
    int32_t lParam;
};

class DemoRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = std::filesystem::temp_directory_path() / ("demo-round-trip-" + std::to_string(getpid()));
        setenv("XDG_CONFIG_HOME", mFolder.c_str(), 1);
        // Installs mClock so the tests decide how time moves; TearDown takes it out again.
        SetClock(&mClock);
    }
    void TearDown() override {
        SetClock(nullptr);
        std::filesystem::remove_all(mFolder);
    }
    std::string mFolder;
    FakeClock mClock;
};

TEST_F(DemoRoundTripTest, APlaybackSeesWhatTheRecordingSawAtTheSameUpdates) {
    // Times are in ms from the start; the wheel delta of -240 sits in the high 16 bits of wParam,
    // and WM_CLOSE ends the session.
    const std::vector<Input> script = {
        {30, WM_MOUSEMOVE, 0, MakeLParam(10, 10)},    {45, WM_MOUSEMOVE, 0, MakeLParam(40, -20)},
        {200, WM_MOUSEMOVE, 0, MakeLParam(600, 400)}, {210, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(600, 400)},
        {260, WM_LBUTTONUP, 0, MakeLParam(601, 402)}, {700, WM_KEYDOWN, 65, 0},
        {702, WM_CHAR, 'a', 0},                       {760, WM_KEYUP, 65, 0},
        {900, WM_MOUSEWHEEL, static_cast<uint32_t>(-240) << 16, 0},
        {1300, WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(5, 6)}, {1350, WM_RBUTTONUP, 0, MakeLParam(5, 6)},
        {2000, WM_CLOSE, 0, 0},
    };
    std::vector<std::string> recordedLog;
    std::vector<uint8_t> file;
    int recordedUpdates = 0;
    {
        DemoApp app;
        app.GetDemo()->mRecording = true;
        app.ReadSettings();
        app.StartDemo();
        app.mLastTime = mClock.mNow;
        const uint32_t start = mClock.mNow;
        for (const Input& in : script) {
            // Runs the app until the clock reaches the input's time, then delivers the input.
            app.RunFor(mClock, start + in.atMs - mClock.mNow);
            app.WindowProc(kMainWindow, in.message, in.wParam, in.lParam);
        }
        // A further 100 ms gives the close time to finish the shutdown.
        app.RunFor(mClock, 100);
        ASSERT_TRUE(app.mShuttingDown);
        recordedLog = app.mProbe->mLog;
        recordedUpdates = app.GetUpdateCount();
        // The recording goes through the same file format as a saved demo.
        const DemoFileData data = app.GetDemo()->BuildFileData();
        file = BuildDemo(data);
    }
    ASSERT_GT(recordedLog.size(), 15u);

    // The stored setting changed during the recording; the replay must see what the recording saw.
    DemoApp app;
    // A value the recording never saw; if playback read it, the logged read line would differ.
    app.WriteRegInt("ProbeVolume", 1000);
    Demo& demo = *app.GetDemo();
    demo.mPlaying = true;
    app.StartDemo();
    std::string error;
    ASSERT_TRUE(demo.LoadDemoBytes(file.data(), file.size(), error)) << error;
    app.ReadSettings();
    app.mLastTime = mClock.mNow;
    // A slower machine: every step costs time, so frames group the updates differently.
    for (int guard = 0; !app.mShuttingDown && guard < 100000; ++guard) {
        bool updated = false;
        app.LoopStep(updated);
        mClock.Advance(3);
    }
    EXPECT_TRUE(app.mShuttingDown);
    EXPECT_EQ(app.mProbe->mLog, recordedLog);
    EXPECT_EQ(app.GetUpdateCount(), recordedUpdates);
    int stored = 0;
    // Shutdown and playback are switched off so that the read below goes to the stored setting.
    app.mShuttingDown = false;
    demo.mPlaying = false;
    ASSERT_TRUE(app.ReadRegInt("ProbeVolume", stored));
    EXPECT_EQ(stored, 1000) << "a replay must not change the stored settings";
}

} // namespace

namespace {

TEST_F(DemoRoundTripTest, HostileEventStreamsPlayToTheirEnd) {
    uint32_t state = 12345;
    int events = 0, updates = 0;
    // A fixed linear congruential generator makes the 40 streams the same on every run.
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    for (int run = 0; run < 40; ++run) {
        DemoFileData file;
        file.mProductVersion = "1.0";
        file.mRecordedTotal = static_cast<int>(next() % 5000);
        // Between 1 and 96 stream bytes, each taken from the top byte of a generator value.
        const size_t size = 1 + next() % 96;
        for (size_t i = 0; i < size; ++i) file.mStream.push_back(static_cast<uint8_t>(next() >> 24));
        // Some streams end in the middle of a header.
        if (run % 4 == 0) file.mStream.back() &= 0x0F;
        const std::vector<uint8_t> bytes = BuildDemo(file);

        DemoApp app;
        app.mProductVersion = "1.0";
        Demo& demo = *app.GetDemo();
        demo.mPlaying = true;
        // Fast forward and exit at the end let each stream run out within the 5000-step guard.
        demo.mFastForwardEndless = true;
        demo.mExitAtEnd = true;
        std::string error;
        ASSERT_TRUE(demo.LoadDemoBytes(bytes.data(), bytes.size(), error)) << error;
        app.ReadSettings();
        demo.ReadVideoData();
        int guard = 0;
        for (bool updated = false; !app.mShuttingDown && guard < 5000; ++guard) {
            app.LoopStep(updated);
            mClock.Advance(1);
        }
        EXPECT_TRUE(app.mShuttingDown) << "run " << run << " did not reach its end";
        events += demo.mStream.EventCount();
        updates += app.GetUpdateCount();
    }
    // The streams were really played, not refused at the start.
    EXPECT_GT(events, 200);
    EXPECT_GT(updates, 200);
}

} // namespace
