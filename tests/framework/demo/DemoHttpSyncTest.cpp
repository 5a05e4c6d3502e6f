/*
 * Tests that a transfer result recorded during a demo is handed back during playback only to the
 * same transfer id, at the same update, and in the order it was recorded.
 */
#include "framework/demo/DemoHttpSync.h"

#include <gtest/gtest.h>

#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"

namespace {

TEST(DemoHttpSync, RecordedResultsReplayForTheirOwnTransferOnly) {
    Vexa::VexaAppBase app;
    app.mUpdateCount = 10;
    Vexa::Demo recorder(&app);
    recorder.mRecording = true;
    int state = Vexa::HTTPTransfer::kInProgress;
    std::string content = "partial";
    recorder.mHttpSync.SyncResult(7, state, content);
    state = Vexa::HTTPTransfer::kNotFound;
    content = "gone";
    recorder.mHttpSync.SyncResult(7, state, content);
    // While recording, the real network still answers.
    EXPECT_FALSE(recorder.mHttpSync.ReplacesNetwork());

    Vexa::Demo player(&app);
    player.mPlaying = true;
    // The player reads the recorder's event stream, which holds both results for transfer 7,
    // stored at update 10.
    player.mStream.Load(recorder.mStream.Data().GetBytes());
    EXPECT_TRUE(player.mHttpSync.ReplacesNetwork());
    app.mUpdateCount = 9;
    state = 99;
    player.mHttpSync.SyncResult(7, state, content);
    EXPECT_EQ(state, 99);  // not due yet
    app.mUpdateCount = 10;
    player.mHttpSync.SyncResult(8, state, content);
    EXPECT_EQ(state, 99);  // another transfer's result stays for it
    player.mHttpSync.SyncResult(7, state, content);
    EXPECT_EQ(state, Vexa::HTTPTransfer::kInProgress);
    EXPECT_EQ(content, "");  // a result still in progress carries no content
    player.mHttpSync.SyncResult(7, state, content);
    EXPECT_EQ(state, Vexa::HTTPTransfer::kNotFound);
    EXPECT_EQ(content, "gone");
    app.mUserClosed = true;
    // Once the user has closed the app, playback no longer stands in for the network.
    EXPECT_FALSE(player.mHttpSync.ReplacesNetwork());
}

} // namespace
