#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/app/QueuedMessage.h"
#include "framework/demo/DemoFile.h"
#include "framework/demo/DemoHttpSync.h"
#include "framework/demo/DemoStream.h"

namespace Vexa {

class Dialog;
class VexaAppBase;
class Widget;

// Demo recording and playback for the application object: the command-line switches that choose
// them, the file, the recording of queued window messages and machine-dependent results, and the
// replay of both at the update counts they happened at. The application delegates to it.
class Demo {
public:
    explicit Demo(VexaAppBase* app) : mApp(app), mHttpSync(this) {}

    // ---- Command line (DemoCommandLine.cpp). True when the switch is a demo switch.
    bool HandleCommandLineParam(const std::string& name, const std::string& value);
    // The file the demo is read from or written to: "-demofile" as given (relative to the folder
    // the program was started from), else prefix + ".dmo" in the state folder.
    std::string FilePath() const;

    // ---- File (Demo.cpp)
    // Reads the demo for playback and seeds the random generator from it; false with the error text.
    bool LoadDemo(std::string& error);
    bool LoadDemoBytes(const uint8_t* data, size_t size, std::string& error);
    // Writes the recording (only while recording); a file that cannot be written is skipped.
    void SaveDemo();
    DemoFileData BuildFileData() const;
    // A hash of the whole screen drawn afresh: equal pictures at equal update counts hash alike.
    uint32_t ScreenHash();
    // At shutdown of a recorded or replayed run: its update count and screen hash, for comparison.
    void ReportEnd();

    // ---- Recording (DemoRecorder.cpp)
    // A queued window message, before it is delivered.
    void RecordMessage(const QueuedMessage& msg);
    void RecordMouseEnter(bool inside);
    void RecordLoadingComplete();
    void RecordVideoData(bool windowed, int refreshRate);

    // ---- Playback (DemoPlayer.cpp)
    // Performs every event stamped with the current update count.
    void ReplayDueEvents();
    void PerformEvent(bool shortForm, int code);
    // Reads the display-mode event that follows the window's creation and applies it.
    void ReadVideoData();
    // Whether an update may run now: every event of the current update count must be replayed first.
    bool UpdateAllowed() const;
    bool LoadingCompleteSeen() const { return mLoadingCompleteSeen; }
    // Machine-dependent operations during playback use the next event in place of the machine.
    // True when a recorded result applies (the caller then uses the out values).
    bool UseRecordedResults() const;

    // ---- Machine-dependent results (DemoSync.cpp): recorded after the real operation, and
    // during playback read in its place (a missing or mismatched event reads as a failure).
    void RecordRegistryRead(bool found, int type, const std::vector<uint8_t>& data);
    bool ReplayRegistryRead(int& type, std::vector<uint8_t>& data);
    void RecordRegistryWrite(bool success);
    bool ReplayRegistryWrite();
    void RecordFileRead(bool found, const std::vector<uint8_t>& data);
    bool ReplayFileRead(std::vector<uint8_t>& data);
    // Recording stores the bytes; playback replaces them with the recorded ones.
    void SyncDataBuffer(std::vector<uint8_t>& data);
    // A finished HTTP transfer: its state and content (empty while in progress, state 2).
    void RecordHttpResult(int transferId, int state, const std::string& content);
    // True with the recorded result when the next event is this transfer's; an event of another
    // transfer is left in place for that one.
    bool ReplayHttpResult(int transferId, int& state, std::string& content);

    // For the crash reporter: closes the recording with a filler event and writes the file now.
    // The path of the file written, or empty when nothing is being recorded.
    std::string SaveForCrashReport();

    // ---- Playback control (DemoControl.cpp)
    // A typed character during playback; true when it was a playback key.
    bool HandlePlaybackKey(int ch);
    // Runs updates without drawing while a jump target lies ahead (updatesPerFrame as the frame
    // step computed it); true when the frame step is done.
    bool FastForward(double updatesPerFrame);
    // The dialogs of the playback keys "J" and "L" (DemoDialogs.cpp): modal, the playback stands
    // still while they are up.
    void OpenJumpDialog();
    void OpenMarkerDialog();
    int RunDialog(Dialog* dialog, Widget* focus);
    // Jump target for a time before the end ("1:30", "2:00:00") as the jump dialog takes it.
    void JumpToTimeBeforeEnd(const std::string& text);
    int RemainingMs() const;

    VexaAppBase* mApp;
    bool mRecording = false;
    bool mPlaying = false;
    std::string mPrefix = "vexaapp";
    std::string mFileName;  // empty: prefix + ".dmo" in the state folder
    DemoStream mStream;
    uint32_t mSeed = 0;
    int mRecordedTotal = 0;
    // The replayed pointer; the cursor thread reads it to draw the recorded pointer.
    std::atomic<int> mReplayX{0};
    std::atomic<int> mReplayY{0};
    int mRecordedX = 0;
    int mRecordedY = 0;
    bool mLoadingCompleteSeen = false;
    int mJumpTarget = 0;
    bool mFastForwardEndless = false;
    bool mSingleStep = false;
    bool mFastForwarding = false;
    bool mExitAtEnd = false;
    bool mInDialog = false;
    uint32_t mLastFastForwardDraw = 0;
    bool mSoundToggled = false;
    double mSavedMusicVolume = 0.0;
    double mSavedSfxVolume = 0.0;
    std::vector<DemoMarker> mMarkers;
    DemoHttpSync mHttpSync;
};

} // namespace Vexa
