/*
 * Formats the crash report as CRLF-separated text. It opens with the exception line, then gives
 * the faulting frame's module and logical address, one or two lines per frame, and the register
 * dump. Kernel, distribution, SDL and driver lines follow, then the application's debug text. A
 * printf-style appender builds each line. The title uses the same section:offset as the logical
 * address. Frames and their locations are paired by index, so the caller's locations must follow
 * mFrames order.
 */
#include "framework/crash/ReportText.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Vexa {
namespace {

void Add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into a 1024-byte buffer. Longer output is cut to 1023 characters (for example, n = 1500
// appends 1023), and empty output or a formatting error (n <= 0) appends nothing.
void Add(std::string& out, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    if (n > 0) out.append(buf, static_cast<size_t>(n) < sizeof(buf) ? static_cast<size_t>(n) : sizeof(buf) - 1);
}

// For example, "/usr/lib/libx.so" gives "libx.so". A path without a slash comes back whole.
std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string OrNone(const std::string& s) { return s.empty() ? "none" : s; }

// Writes the address in 16 hex digits, the section as 4 and the offset as at least 8, then the
// module's base name or "?". The function with its offset and the source line follow only when
// known.
void AddFrame(std::string& out, uint64_t address, const CodeLocation& loc) {
    Add(out, "%016" PRIX64 " %04X:%08" PRIX64 " %s", address, static_cast<unsigned>(loc.mSection),
        loc.mSectionOffset, loc.mModule.empty() ? "?" : BaseName(loc.mModule).c_str());
    if (!loc.mFunction.empty()) Add(out, " %s+0x%" PRIX64, loc.mFunction.c_str(), loc.mFunctionOffset);
    if (!loc.mSourceFile.empty())
        Add(out, "\r\n    %s line %d +0x%" PRIX64, loc.mSourceFile.c_str(), loc.mLine, loc.mLineOffset);
    out += "\r\n";
}

// The register and segment arrays are indexed by CrashFacts' own constants.
void AddRegisters(std::string& out, const CrashFacts& f) {
    using R = CrashFacts;
    const uint64_t* r = f.mRegs;
    Add(out, "RAX:%016" PRIX64 " RBX:%016" PRIX64 " RCX:%016" PRIX64 " RDX:%016" PRIX64 "\r\n", r[R::RAX], r[R::RBX],
        r[R::RCX], r[R::RDX]);
    Add(out, "RSI:%016" PRIX64 " RDI:%016" PRIX64 " R8:%016" PRIX64 " R9:%016" PRIX64 "\r\n", r[R::RSI], r[R::RDI],
        r[R::R8], r[R::R9]);
    Add(out, "R10:%016" PRIX64 " R11:%016" PRIX64 " R12:%016" PRIX64 " R13:%016" PRIX64 "\r\n", r[R::R10], r[R::R11],
        r[R::R12], r[R::R13]);
    Add(out, "R14:%016" PRIX64 " R15:%016" PRIX64 "\r\n", r[R::R14], r[R::R15]);
    Add(out, "RIP:%016" PRIX64 " RSP:%016" PRIX64 "  RBP:%016" PRIX64 "\r\n", r[R::RIP], r[R::RSP], r[R::RBP]);
    const uint16_t* s = f.mSegs;
    Add(out, "CS:%04X SS:%04X DS:%04X ES:%04X FS:%04X GS:%04X\r\n", s[R::CS], s[R::SS], s[R::DS], s[R::ES], s[R::FS],
        s[R::GS]);
    Add(out, "Flags:%08" PRIX64 "\r\n", r[R::EFLAGS]);
    out += "\r\n";
}

} // namespace

CrashReportText BuildCrashReportText(const CrashFacts& facts, const std::string& signalName,
                                     const std::vector<CodeLocation>& frames, const SystemFacts& system,
                                     const CrashAppInfo& app) {
    CrashReportText report;
    std::string& out = report.mText;
    std::string name = signalName;
    // The uncaught exception is mentioned only when the signal has a name. An unknown signal takes
    // the "Unknown exception" line without it.
    if (!name.empty() && facts.mUncaught[0])
        name += " after an uncaught exception " + std::string(facts.mUncaught, strnlen(facts.mUncaught, sizeof(facts.mUncaught)));
    // The code shown is the signal number, not facts.mCode.
    unsigned code = static_cast<unsigned>(facts.mSignal);
    if (!name.empty())
        Add(out, "Exception: %s (code 0x%x) at address %08" PRIX64 " in thread %X\r\n", name.c_str(), code,
            facts.mInstruction, static_cast<unsigned>(facts.mThreadId));
    else
        Add(out, "Unknown exception: (code 0x%x) at address %08" PRIX64 " in thread %X\r\n", code, facts.mInstruction,
            static_cast<unsigned>(facts.mThreadId));

    // The faulting instruction is the first captured frame when there is one.
    CodeLocation at = !frames.empty() && facts.mFrameCount > 0 && facts.mFrames[0] == facts.mInstruction
                          ? frames[0]
                          : CodeLocation();
    // When no first frame matches the instruction, `at` is a default CodeLocation, so the module,
    // address and title use its default values.
    out += "Module: " + at.mModule + "\r\n";
    Add(out, "Logical Address: %04X:%08" PRIX64 "\r\n\r\n", static_cast<unsigned>(at.mSection), at.mSectionOffset);
    // "Exception at " plus a 4-digit section, a colon and 8 offset digits is 26 characters, well
    // within 64; snprintf would cut anything longer.
    char title[64];
    std::snprintf(title, sizeof(title), "Exception at %04X:%08" PRIX64, static_cast<unsigned>(at.mSection),
                  at.mSectionOffset);
    report.mTitle = title;

    // Bounded by both counts, so a shorter locations list is never read past its end.
    for (size_t i = 0; i < facts.mFrameCount && i < frames.size(); ++i) AddFrame(out, facts.mFrames[i], frames[i]);
    out += "\r\n";
    AddRegisters(out, facts);

    out += "Kernel Ver: " + OrNone(system.mKernel) + "\r\n";
    out += "Distribution: " + OrNone(system.mDistribution) + "\r\n";
    out += "SDL Ver: " + OrNone(system.mSdlVersion) + "\r\n";
    out += "Video Driver: " + OrNone(app.mVideoDriver) + "\r\n";
    out += "Audio Driver: " + OrNone(app.mAudioDriver) + "\r\n";
    // The application's own text goes in when it was received. Otherwise a note is added only when
    // the facts say gathering it failed.
    if (app.mHasApp) out += "\r\n" + app.mDebugInfo;
    else if (facts.mAppFactsFailed) out += "\r\nThe application's details could not be gathered.\r\n";
    return report;
}

} // namespace Vexa
