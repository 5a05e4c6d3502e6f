/*
 * Checks application-level behaviour of TestApp: deferred widget deletion tied to loop depth,
 * mapping of dialog button ids, two separately counted mute sources, focus-driven muting, string
 * lookup with a default, loading progress, and command-line splitting. Each test builds its own
 * TestApp. It sets fields such as mLoopDepth or mActive directly, calls the method under test, and
 * then inspects the resulting fields. Two local helpers observe side effects: TrackedWidget
 * reports its destruction through a referenced bool, and VolumeProbe records the last volume the
 * app pushes to the sound manager.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/demo/Demo.h"
#include "framework/platform/Paths.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/Widget.h"
#include "tests/framework/app/TestApp.h"

namespace {

// Writes through the reference in its destructor, so the caller's bool must outlive the widget;
// the test reads it to see exactly when the app deleted the widget.
struct TrackedWidget : Vexa::Widget {
    explicit TrackedWidget(bool& deleted) : mDeleted(deleted) {}
    ~TrackedWidget() override { mDeleted = true; }
    bool& mDeleted;
};

// Overrides only SetVolume, so every volume the app applies to its sound manager is captured in
// mVolume.
struct VolumeProbe : Vexa::SoundManager {
    void SetVolume(double v) override { mVolume = v; }
    // Starts at -1 so a volume that was never set can be told apart from a real 0.0 mute.
    double mVolume = -1;
};

// Processing at depth 2 deletes only the widget queued at depth 2; the one queued at depth 1 waits
// until mLoopDepth is back at 1, so a nested modal loop does not destroy a widget its caller is
// still using.
TEST(AppBaseTest, DeferredDeletionWaitsForTheLoopThatAskedForIt) {
    TestApp app;
    bool outerDeleted = false, innerDeleted = false;
    app.mLoopDepth = 1;  // inside the main loop's step
    app.DeferDelete(new TrackedWidget(outerDeleted));
    app.mLoopDepth = 2;  // inside a nested modal loop
    app.DeferDelete(new TrackedWidget(innerDeleted));
    app.ProcessDeferredDeletions();
    EXPECT_TRUE(innerDeleted);
    EXPECT_FALSE(outerDeleted);
    app.mLoopDepth = 1;  // the nested loop returned
    app.ProcessDeferredDeletions();
    EXPECT_TRUE(outerDeleted);
}

// Queuing the same pointer twice must still give a single deletion, and the queue must be empty
// afterwards.
TEST(AppBaseTest, DeferredWidgetQueuedTwiceIsDeletedOnce) {
    TestApp app;
    bool deleted = false;
    auto* w = new TrackedWidget(deleted);
    app.DeferDelete(w);
    app.DeferDelete(w);
    app.ProcessDeferredDeletions();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(app.mDeferredDeletes.empty());
}

TEST(AppBaseTest, DialogButtonsReachTheApplicationWithMappedIds) {
    TestApp app;
    app.OnDialogButtonDown(5, 1000);
    app.OnDialogButtonDown(5, 1001);
    app.OnDialogButtonDown(5, 1002);  // not a yes/no button: ignored
    app.OnDialogButtonUp(6, 1000);
    app.OnDialogButtonUp(6, 1001);
    // Worked: id 5 with 1000 yields 2005 and with 1001 yields 3005, that is 2000 or 3000 plus the
    // dialog id; releases for id 6 map the same way.
    EXPECT_EQ(app.mPressed, (std::vector<int>{2005, 3005}));
    EXPECT_EQ(app.mReleased, (std::vector<int>{2006, 3006}));
}

// Mute(true) is counted in mAutoMuteCount and Mute(false) in mMuteCount; the app stays muted while
// either count is above zero, and it restores the last SFX volume (0.6) only when both reach zero.
TEST(AppBaseTest, FocusMuteAndUserMuteAreCountedApart) {
    TestApp app;
    auto* probe = new VolumeProbe();
    app.SetSoundManager(probe);
    app.SetSfxVolume(0.6);
    EXPECT_DOUBLE_EQ(probe->mVolume, 0.6);

    app.Mute(false);  // the user
    app.Mute(true);   // focus loss
    EXPECT_TRUE(app.IsMuted());
    EXPECT_DOUBLE_EQ(probe->mVolume, 0.0);

    app.Unmute(true);  // focus back: only the automatic mute goes
    app.Unmute(true);  // a second focus gain must not lift the user's mute
    EXPECT_TRUE(app.IsMuted());
    // The extra Unmute(true) neither drove the automatic count below zero nor took anything from
    // the user's count.
    EXPECT_EQ(app.mMuteCount, 1);
    EXPECT_EQ(app.mAutoMuteCount, 0);
    EXPECT_DOUBLE_EQ(probe->mVolume, 0.0);

    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_DOUBLE_EQ(probe->mVolume, 0.6);
}

// CheckFocus reads mActive: false clears mHasFocus and adds one automatic mute, and true restores
// focus and removes that mute again.
TEST(AppBaseTest, LosingAndRegainingFocusMutesAutomatically) {
    TestApp app;
    app.mActive = false;
    app.CheckFocus();
    EXPECT_FALSE(app.mHasFocus);
    EXPECT_EQ(app.mAutoMuteCount, 1);
    app.mActive = true;
    app.CheckFocus();
    EXPECT_TRUE(app.mHasFocus);
    EXPECT_FALSE(app.IsMuted());
}

// A key present in the table returns its text, while an unknown key returns the given default
// unchanged.
TEST(AppBaseTest, StringTableLooksUpWithDefault) {
    TestApp app;
    EXPECT_EQ(app.GetString("DIALOG_BUTTON_CANCEL", "x"), "CANCEL");
    EXPECT_EQ(app.GetString("RegistryKey", "fallback"), "fallback");
}

// Before the loading thread starts, progress is 0. After it starts, progress is completed over
// total (1 of 4 gives 0.25), capped at 1.0 when completed exceeds the total (9 of 4). Once loading
// completion is handled, progress is 1.0.
TEST(AppBaseTest, LoadingProgress) {
    TestApp app;
    app.mLoadingCompleteHandled = false;
    EXPECT_DOUBLE_EQ(app.GetLoadingProgress(), 0.0);
    app.mLoadingThreadStarted = true;
    app.mNumLoadingTasks = 4;
    app.mCompletedLoadingTasks = 1;
    EXPECT_DOUBLE_EQ(app.GetLoadingProgress(), 0.25);
    app.mCompletedLoadingTasks = 9;
    EXPECT_DOUBLE_EQ(app.GetLoadingProgress(), 1.0);
    app.mLoadingCompleteHandled = true;
    EXPECT_DOUBLE_EQ(app.GetLoadingProgress(), 1.0);
}

TEST(AppBaseTest, SplitCommandLineKeepsQuotedSpaces) {
    // The demo file name is resolved against the working directory, so the expected path is built
    // the same way.
    const std::string path = Vexa::GetWorkingDirectory() + "/my demo.dmo";
    {
        // The app lives in its own scope so that its destructor runs before the file below is
        // removed.
        TestApp app;
        // The quoted value keeps its inner space, the doubled space between arguments does no
        // harm, and -record puts the demo into recording.
        app.SplitCommandLine("-demofile=\"my demo.dmo\"  -record");
        EXPECT_EQ(app.GetDemo()->FilePath(), path);
        EXPECT_TRUE(app.IsRecordingDemo());
    }
    std::remove(path.c_str());  // the recording is saved when the application ends
}

} // namespace
