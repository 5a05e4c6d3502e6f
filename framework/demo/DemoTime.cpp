/*
 * Converts between typed times, update counts and "hh:mm:ss" text, for jumping inside a demo and
 * listing its markers, with each update lasting updatePeriodMs milliseconds.
 */
#include "framework/demo/DemoTime.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace Vexa {

long long ParseJumpSeconds(const std::string& text) {
    long long t = 0;
    size_t start = 0;
    while (true) {
        const size_t colon = text.find(':', start);
        const std::string piece = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Bounded, so that a long run of digits cannot overflow.
        t = std::min<long long>(t * 60 + std::clamp(std::atoll(piece.c_str()), 0LL, 1LL << 31), 1LL << 40);
        if (colon == std::string::npos) return t;
        start = colon + 1;
    }
}

int JumpTargetBeforeEnd(int recordedTotal, long long seconds, int updatePeriodMs) {
    const long long period = updatePeriodMs > 0 ? updatePeriodMs : 10;
    // With a total of 10000, 5 seconds and a 10 ms period, the target is 10000 - 6 * 1000 / 10 =
    // 9400; a non-positive period counts as 10 ms.
    const long long target = recordedTotal - (seconds + 1) * 1000 / period;
    return static_cast<int>(std::max<long long>(target, INT_MIN));
}

std::string FormatDemoClock(long long updates, int updatePeriodMs) {
    // Negative counts show as 00:00:00; 372000 updates at 10 ms are 3720 seconds, shown as
    // "01:02:00".
    const long long seconds = std::max(0LL, updates) * updatePeriodMs / 1000;
    char text[64];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string MarkerEntryText(const std::string& name, int markerUpdate, int recordedTotal, int updatePeriodMs) {
    return name + " (" + FormatDemoClock(static_cast<long long>(recordedTotal) - markerUpdate, updatePeriodMs) + ")";
}

} // namespace Vexa
