#pragma once

#include <string>

namespace Vexa {

// Seconds in a time typed as pieces separated by ":", each folded in as t = t * 60 + piece:
// "90" and "1:30" are 90 seconds, "1:00:00" an hour. Pieces that are not numbers count as 0.
long long ParseJumpSeconds(const std::string& text);
// The jump target for a time before the end of a demo: total - (seconds + 1) * 1000 / period.
int JumpTargetBeforeEnd(int recordedTotal, long long seconds, int updatePeriodMs);
// "hh:mm:ss" of a number of updates.
std::string FormatDemoClock(long long updates, int updatePeriodMs);
// A marker list line: "name (hh:mm:ss)" with the time from the marker to the end of the demo.
std::string MarkerEntryText(const std::string& name, int markerUpdate, int recordedTotal, int updatePeriodMs);

} // namespace Vexa
