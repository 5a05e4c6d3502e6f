/*
 * Loads and saves the demo file for the demo object, and reports on a finished run. Loading parses
 * the file bytes, seeds both the application and the random generator from the recorded seed, and
 * hands the event stream to the stream reader. Saving takes a snapshot of the seed, the markers,
 * the current update count and the written stream, and writes them as one file image. The crash
 * path first writes a filler header, so the stream closes at the current update.
 */
#include "framework/demo/Demo.h"

#include "framework/app/AppRandom.h"
#include "framework/app/VexaAppBase.h"
#include "framework/demo/DemoEvents.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/Paths.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

std::string Demo::FilePath() const {
    // mFileName is set by -demofile, -recnum or -playnum; the prefix name in the state folder is
    // used only when none of them set it.
    if (!mFileName.empty()) return mFileName;
    return StateFolder() + "/" + mPrefix + ".dmo";
}

bool Demo::LoadDemo(std::string& error) {
    std::vector<unsigned char> bytes;
    const std::string path = FilePath();
    if (!ReadWholeFile(path, bytes)) {
        error = "Demo file not found: " + path;
        return false;
    }
    return LoadDemoBytes(bytes.data(), bytes.size(), error);
}

bool Demo::LoadDemoBytes(const uint8_t* data, size_t size, std::string& error) {
    DemoFileData file;
    // On failure nothing of the demo changes: the seed, markers and stream are taken only after
    // the whole file has parsed.
    if (!ParseDemo(data, size, mApp->mProductVersion, file, error)) return false;
    mSeed = file.mSeed;
    mApp->mRandSeed = mSeed;
    SeedRandom(mSeed);
    mMarkers = std::move(file.mMarkers);
    mRecordedTotal = file.mRecordedTotal;
    mStream.Load(std::move(file.mStream));
    return true;
}

DemoFileData Demo::BuildFileData() const {
    DemoFileData file;
    file.mSeed = mSeed;
    file.mProductVersion = mApp->mProductVersion;
    file.mMarkers = mMarkers;
    // The current update count becomes the recorded total, so a replay knows where the run ended.
    file.mRecordedTotal = mApp->mUpdateCount;
    file.mStream = mStream.Data().GetBytes();
    return file;
}

void Demo::SaveDemo() {
    if (!mRecording) return;
    SaveDemoFile(FilePath(), BuildFileData());
}

std::string Demo::SaveForCrashReport() {
    if (!mRecording) return std::string();
    // The filler marks where the run broke off: the replay ends right there.
    mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_IDLE);
    const std::string path = FilePath();
    return SaveDemoFile(path, BuildFileData()) ? path : std::string();
}

int Demo::RemainingMs() const {
    if (!mPlaying) return 0;
    // Example: a total of 6000, a count of 5400 and a frame time of 10 give 6000 ms; once past the
    // end, the difference is clamped to zero.
    const int left = mRecordedTotal - mApp->mUpdateCount;
    return (left > 0 ? left : 0) * mApp->mFrameTime;
}

} // namespace Vexa

namespace Vexa {

uint32_t Demo::ScreenHash() {
    auto* screen = dynamic_cast<MemoryImage*>(mApp->mWidgetManager->mImage);
    // Only a memory image has pixels to hash; any other screen, or one without bits, hashes as 0.
    if (!screen || !screen->GetBits()) return 0;
    // Everything is redrawn first, so the hash covers the whole picture and not just the parts
    // that changed.
    mApp->mWidgetManager->InvalidateEverything();
    mApp->mWidgetManager->DrawScreen();
    const uint32_t* bits = screen->GetBits();
    uint32_t hash = 2166136261u;  // FNV-1a over the pixels
    for (int i = 0; i < screen->mWidth * screen->mHeight; ++i) {
        hash = (hash ^ bits[i]) * 16777619u;
    }
    return hash;
}

void Demo::ReportEnd() {
    if (!mRecording && !mPlaying) return;
    // The same line from a recording and its replay shows that the replay ended where the run did.
    DebugOutputF("Demo end: update %d, screen %08x\r\n", mApp->mUpdateCount, ScreenHash());
}

} // namespace Vexa
