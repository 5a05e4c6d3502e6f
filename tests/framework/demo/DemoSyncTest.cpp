/*
 * Records results that depend on the machine (registry reads and writes, file reads, data buffers,
 * HTTP results) into a demo stream, then replays that stream in a second app, which answers the
 * same calls from the recording. After the user closes during playback, registry calls get fixed
 * answers and nothing is added to the stream. A crash save writes the recording to a file whose
 * last event is a filler at the current update count.
 */
#include <gtest/gtest.h>

#include "framework/demo/Demo.h"
#include "framework/demo/DemoSync.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

// Machine results recorded in one run come back, in order, in the replay, without the machine.
TEST(DemoSyncTest, RecordedMachineResultsAnswerThePlayback) {
    // Carries the recorded bytes out of the inner scope, where the recording app is destroyed
    // before the replay app is built.
    std::vector<uint8_t> stream;
    {
        TestApp app;
        Demo& demo = *app.GetDemo();
        demo.mRecording = true;
        // The replay below sets the same update count, so events are stamped and looked up at the
        // same clock.
        app.mUpdateCount = 5;
        demo.RecordRegistryRead(true, 4, {1, 2, 3, 4});
        demo.RecordRegistryWrite(false);
        std::vector<unsigned char> bytes;
        // The failed read of a missing file is recorded too; on replay the call returns the
        // recorded failure.
        EXPECT_FALSE(ReadWholeFileSynced("/nonexistent/player.dat", bytes));
        std::vector<uint8_t> buffer{9, 8, 7};
        // On record the buffer's contents are stored; on replay an empty buffer is filled with
        // them.
        demo.SyncDataBuffer(buffer);
        demo.RecordHttpResult(2, 0, "two");
        // An in-progress state (2) is kept without its content, so the replay gets state 2 and an
        // empty string.
        demo.RecordHttpResult(1, 2, "in progress: not kept");
        stream = demo.mStream.Data().GetBytes();
    }
    TestApp app;
    Demo& demo = *app.GetDemo();
    demo.mPlaying = true;
    demo.mStream.Load(stream);
    app.mUpdateCount = 5;
    int type = 0;
    std::vector<uint8_t> data;
    EXPECT_TRUE(demo.ReplayRegistryRead(type, data));
    EXPECT_EQ(type, 4);
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_FALSE(demo.ReplayRegistryWrite());
    std::vector<unsigned char> bytes{42};
    EXPECT_FALSE(ReadWholeFileSynced("/nonexistent/player.dat", bytes));
    std::vector<uint8_t> buffer;
    demo.SyncDataBuffer(buffer);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{9, 8, 7}));
    int state = -1;
    std::string content;
    EXPECT_FALSE(demo.ReplayHttpResult(1, state, content));  // transfer 2's result is next: left for it
    EXPECT_TRUE(demo.ReplayHttpResult(2, state, content));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(content, "two");
    EXPECT_TRUE(demo.ReplayHttpResult(1, state, content));
    EXPECT_EQ(state, 2);
    EXPECT_EQ(content, "");
    // Every recorded event has been consumed.
    EXPECT_TRUE(demo.mStream.AtEnd() || !demo.mStream.PeekHeader());
}

TEST(DemoSyncTest, AfterTheUserClosedTheMachineAnswersAndNothingIsStored) {
    TestApp app;
    app.mRegKey = "Test\\Closed";
    Demo& demo = *app.GetDemo();
    demo.mPlaying = true;
    app.mUserClosed = true;
    // Fixed answers: a write reports success and a read reports failure, neither touching the
    // registry nor the stream.
    EXPECT_TRUE(app.WriteRegInt("Anything", 1));  // success, without writing
    int value = 0;
    EXPECT_FALSE(app.ReadRegInt("Anything", value));
    EXPECT_EQ(demo.mStream.EventCount(), 0);
}

TEST(DemoSyncTest, ACrashSaveEndsTheRecordingWithAFiller) {
    TestApp app;
    Demo& demo = *app.GetDemo();
    // With no recording running there is nothing to save, so no file name comes back.
    EXPECT_EQ(demo.SaveForCrashReport(), "");
    demo.mRecording = true;
    // A per-process file name in the test temp folder keeps parallel runs apart.
    demo.mFileName = ::testing::TempDir() + "/crash-save-" + std::to_string(getpid()) + ".dmo";
    app.mUpdateCount = 40;
    ASSERT_EQ(demo.SaveForCrashReport(), demo.mFileName);
    DemoFileData file;
    std::string error;
    ASSERT_TRUE(LoadDemoFile(demo.mFileName, app.mProductVersion, file, error)) << error;
    EXPECT_EQ(file.mRecordedTotal, 40);
    DemoStream read;
    read.Load(file.mStream);
    int last = -1;
    // Walks every header to find the code of the final event and the clock it ends on.
    while (read.PeekHeader()) {
        last = read.PendingCode();
        read.Consume();
    }
    // The save ends the stream with a filler at the recorded total of 40 updates.
    EXPECT_EQ(last, 31);
    EXPECT_EQ(read.EventClock(), 40);
    std::remove(demo.mFileName.c_str());
}

} // namespace
