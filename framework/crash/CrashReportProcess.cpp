/*
 * Runs as its own reporting process. It reads a fixed-size record of the crashed run from standard
 * input, followed by an optional encoded application block. It locates each captured frame within
 * the crashed process id, then builds the report text and writes it as crash.txt in the state
 * folder. Unless a demo is playing, it also copies the text to the clipboard. When the application
 * asked for a window, it runs the report flow through widget windows if there is a display, or
 * through message boxes if not. It exits with 2 when the input is not a valid record and 0
 * otherwise, whether or not the file was written.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/crash/CrashAppInfo.h"
#include "framework/crash/CrashHandler.h"
#include "framework/crash/CrashReportFlow.h"
#include "framework/crash/MessageBoxCrashUi.h"
#include "framework/crash/WidgetCrashUi.h"
#include "framework/crash/ReportText.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/CrashFacts.h"
#include "framework/platform/Paths.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/SignalNames.h"
#include "framework/platform/Symbolizer.h"
#include "framework/platform/SystemInfo.h"

namespace Vexa {
namespace {

constexpr size_t kMaxAppBlock = 1 << 20;

// The record must arrive whole and match both the magic and its own size, or nothing is trusted.
// The application block is read only when its claimed size is from 1 to kMaxAppBlock (1 << 20 =
// 1048576) bytes. A larger claim is not read at all, and a short read leaves app as constructed,
// yet the result is still true.
bool ReadInput(CrashFacts& facts, CrashAppInfo& app) {
    if (std::fread(&facts, 1, sizeof(facts), stdin) != sizeof(facts)) return false;
    if (facts.mMagic != CrashFacts::kMagic || facts.mSize != sizeof(CrashFacts)) return false;
    // Forcing the last byte to NUL keeps every later string use of mUncaught inside the array,
    // even when the sender filled it.
    facts.mUncaught[sizeof(facts.mUncaught) - 1] = '\0';
    // Clamping keeps the frame loop in RunCrashReportProcess inside mFrames.
    if (facts.mFrameCount > CrashFacts::kMaxFrames) facts.mFrameCount = CrashFacts::kMaxFrames;
    if (facts.mAppBlockSize > 0 && facts.mAppBlockSize <= kMaxAppBlock) {
        std::vector<char> block(facts.mAppBlockSize);
        if (std::fread(block.data(), 1, block.size(), stdin) == block.size())
            DecodeCrashAppInfo(block.data(), block.size(), app);
    }
    return true;
}

} // namespace

int RunCrashReportProcess() {
    CrashFacts facts;
    CrashAppInfo app;
    if (!ReadInput(facts, app)) {
        std::fprintf(stderr, "crash report: no facts of a crashed run on standard input\n");
        return 2;
    }
    std::vector<CodeLocation> frames;
    // One location per captured frame, in the same order, so frames[i] pairs with facts.mFrames[i]
    // in BuildCrashReportText. The second argument of Locate is false only for a frame whose
    // address is the faulting instruction itself.
    Symbolizer symbols(facts.mPid);
    for (uint32_t i = 0; i < facts.mFrameCount; ++i)
        frames.push_back(symbols.Locate(facts.mFrames[i], facts.mFrames[i] != facts.mInstruction));
    CrashReportText report =
        BuildCrashReportText(facts, DescribeSignal(facts.mSignal, facts.mCode), frames, GatherSystemFacts(), app);

    // An empty state folder, which is also what a missing or unread application block leaves,
    // falls back to StateFolder().
    std::string folder = app.mStateFolder.empty() ? StateFolder() : app.mStateFolder;
    MakeDirectories(folder);
    std::string path = folder + "/crash.txt";
    std::string file = report.mText + "\r\n";
    // When writing fails, the whole report goes to standard error, so it is not lost.
    if (WriteFileAtomic(path, file.data(), file.size()))
        std::fprintf(stderr, "Crash report written to %s\n", path.c_str());
    else
        std::fprintf(stderr, "Crash report could not be written to %s:\n%s\n", path.c_str(), report.mText.c_str());
    if (!app.mDemoPlaying) SetClipboardText(report.mText);

    if (app.mShowWindow) {
        if (PlatformHasDisplay()) {
            WidgetCrashUi ui;
            RunCrashReportFlow(ui, report, app);
        } else {
            // Nobody to ask: the message boxes say it on standard error and send nothing.
            MessageBoxCrashUi ui;
            RunCrashReportFlow(ui, report, app);
        }
    }
    return 0;
}

} // namespace Vexa
