#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa {

struct LeakRecord {
    std::string mFile;
    int mLine = 0;
    int64_t mSize = 0;
};

// The text of "mem_leaks.txt": a heading with the date, one line per block still allocated, a rule
// and the total.
std::string FormatLeakReport(const std::vector<LeakRecord>& leaks, const std::string& dateText);

// The local date and time as the report's heading shows it ("Sun Dec 13 00:36:04 2026").
std::string LeakReportDate();

} // namespace Vexa
