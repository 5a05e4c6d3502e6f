// The application object's side of demos and the command line: thin calls into Demo.
#include <cstdlib>

#include "framework/app/AppRandom.h"
#include "framework/app/VexaAppBase.h"
#include "framework/demo/CommandLine.h"
#include "framework/demo/Demo.h"
#include "framework/demo/DemoEvents.h"
#include "framework/net/HTTPTransfer.h"
#include "framework/platform/Clock.h"
#include "framework/platform/Paths.h"

namespace Vexa {

// Without a demo object, both queries give false and the remaining time is 0.
bool VexaAppBase::IsPlayingDemo() const { return mDemo && mDemo->mPlaying; }
bool VexaAppBase::IsRecordingDemo() const { return mDemo && mDemo->mRecording; }
int VexaAppBase::DemoRemainingMs() const { return mDemo ? mDemo->RemainingMs() : 0; }

// The program path is put in front and then split off again, so the arguments go through the same
// quoting and splitting as a full command line. An argument holding a space is quoted and stays
// one pair.
void VexaAppBase::ParseCommandLine() {
    mCommandLineParsed = true;
    std::vector<std::string> line{ProgramPath()};
    line.insert(line.end(), mCommandLineArgs.begin(), mCommandLineArgs.end());
    SplitCommandLine(CommandLineParameters(JoinCommandLine(line)));
}

void VexaAppBase::SplitCommandLine(const std::string& text) {
    for (const auto& [name, value] : SplitCommandLinePairs(text)) HandleCommandLineParam(name, value);
}

// Expects mDemo to be set. The demo handles a parameter first, then "-screensaver" is checked, and
// anything else shows a fatal error and exits with status 1.
void VexaAppBase::HandleCommandLineParam(const std::string& name, const std::string& value) {
    if (mDemo->HandleCommandLineParam(name, value)) return;
    if (name == "-screensaver") {
        mIsScreenSaver = true;
        return;
    }
    ShowFatalError("Invalid Command Line Param: " + name);
    std::exit(1);
}

void VexaAppBase::StartDemo() {
    // The seed comes from the tick count and is passed to the random generator and the demo alike.
    mRandSeed = TickCount();
    SeedRandom(mRandSeed);
    mDemo->mSeed = mRandSeed;
    // The HTTP sync is installed for recording as well as playing, but only playing loads a demo.
    // A load failure is fatal and exits with status 1.
    if (mDemo->mPlaying || mDemo->mRecording) HTTPTransfer::SetSync(&mDemo->mHttpSync);
    if (!mDemo->mPlaying) return;
    std::string error;
    if (!mDemo->LoadDemo(error)) {
        ShowFatalError(error);
        std::exit(1);
    }
}

void VexaAppBase::RecordDemoMessage(const QueuedMessage& msg) { mDemo->RecordMessage(msg); }
void VexaAppBase::RecordMouseInside(bool inside) { mDemo->RecordMouseEnter(inside); }
void VexaAppBase::ReplayDemoEvents() { mDemo->ReplayDueEvents(); }

std::string VexaAppBase::SaveDemoForCrashReport() {
    // An empty path means nothing was saved because no recording is running.
    if (!IsRecordingDemo()) return std::string();
    // A filler marks where the run ended, so playback reaches the moment of the crash.
    mDemo->mStream.WriteHeader(mUpdateCount, false, DEMO_IDLE);
    mDemo->SaveDemo();
    return mDemo->FilePath();
}

} // namespace Vexa
