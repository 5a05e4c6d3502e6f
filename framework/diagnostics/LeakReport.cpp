/*
 * Builds the leak report text from a list of unfreed blocks and a date string, and supplies that
 * date from the local clock.
 */
#include "framework/diagnostics/LeakReport.h"

#include "framework/diagnostics/TextFormat.h"

namespace Vexa {

std::string FormatLeakReport(const std::vector<LeakRecord>& leaks, const std::string& dateText) {
    std::string text = FormatText("Memory Leak Report for %s\n", dateText.c_str());
    int64_t total = 0;
    for (const LeakRecord& leak : leaks) {
        text += FormatText("%s(%d) : Leak %lld byte%s\n", leak.mFile.c_str(), leak.mLine,
                           static_cast<long long>(leak.mSize), leak.mSize > 1 ? "s" : "");
        total += leak.mSize;
    }
    text += std::string(59, '-') + "\n";
    text += FormatText("Total Unfreed: %lld bytes\n\n", static_cast<long long>(total));
    return text;
}

std::string LeakReportDate() { return LocalTimeText("%a %b %d %H:%M:%S %Y"); }

} // namespace Vexa
