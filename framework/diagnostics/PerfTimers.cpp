/*
 * Accumulates per-name elapsed time between Begin and End from a replaceable clock, and formats
 * the totals as a report.
 */
#include "framework/diagnostics/PerfTimers.h"

#include <utility>

#include "framework/diagnostics/TextFormat.h"

namespace Vexa {

PerfTimers::PerfTimers() : mNow(HighResMilliseconds) {}
PerfTimers::PerfTimers(HighResTimeSource source) : mNow(std::move(source)) {}

void PerfTimers::Begin() {
    mTimers.clear();
    mRunning = true;
    mBeganAt = mNow();
    mEndedAt = mBeganAt;
}

void PerfTimers::End() {
    if (!mRunning) return;
    mRunning = false;
    mEndedAt = mNow();
}

// While timing runs the total grows to the current time; after End it is frozen at the end time.
double PerfTimers::TotalTime() const { return (mRunning ? mNow() : mEndedAt) - mBeganAt; }

void PerfTimers::Start(const std::string& name) {
    if (!mRunning) return;
    // Creates the timer on first use; starting an active timer again only moves its start, without
    // counting a call.
    Timer& t = mTimers[name];
    t.mStartedAt = mNow();
    t.mActive = true;
}

void PerfTimers::Stop(const std::string& name) {
    auto it = mTimers.find(name);
    // Stop does not test mRunning, so a timer started before End can still be stopped after it.
    if (it == mTimers.end() || !it->second.mActive) return;
    Timer& t = it->second;
    const double elapsed = mNow() - t.mStartedAt;
    t.mActive = false;
    t.mTotal += elapsed;
    ++t.mCalls;
    if (elapsed > t.mLongest) t.mLongest = elapsed;
}

std::string PerfTimers::Report() const {
    const double total = TotalTime();
    std::string text = FormatText("Total Time: %.2f\n", total);
    for (const auto& [name, t] : mTimers) {
        if (t.mCalls == 0) continue;
        // Timers never stopped are skipped above. Share as a percentage: 250 ms of 1000 gives
        // 25.00; a zero total gives 0 instead of dividing by it.
        const double share = total > 0.0 ? t.mTotal * 100.0 / total : 0.0;
        text += FormatText("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", name.c_str(), t.mCalls, share,
                       t.mTotal, t.mTotal / t.mCalls, t.mLongest);
    }
    return text;
}

PerfTimers& GetPerfTimers() {
    static PerfTimers timers;
    return timers;
}

} // namespace Vexa
