#pragma once

#include <string>
#include <vector>

#include "framework/crash/CrashAppInfo.h"
#include "framework/platform/CrashFacts.h"
#include "framework/platform/Symbolizer.h"
#include "framework/platform/SystemInfo.h"

namespace Vexa {

struct CrashReportText {
    std::string mTitle;  // "Exception at 000F:00001234"
    std::string mText;
};

// Builds the report: the exception line, module, logical address, the stack (one location per
// captured frame, in order), registers, the system block and the application's debug text.
// `signalName` is the signal with its code in words, "" when the signal is not a known one.
CrashReportText BuildCrashReportText(const CrashFacts& facts, const std::string& signalName,
                                     const std::vector<CodeLocation>& frames, const SystemFacts& system,
                                     const CrashAppInfo& app);

} // namespace Vexa
