#pragma once

#include <map>
#include <string>

#include "framework/diagnostics/HighResClock.h"

namespace Vexa {

// Named timers that tell where the time of a frame goes. They measure only while timing runs
// (F2 starts and stops it); outside of that a start or stop costs one flag test.
class PerfTimers {
public:
    PerfTimers();
    explicit PerfTimers(HighResTimeSource source);

    bool IsRunning() const { return mRunning; }
    // Starts timing afresh: all timers and the total go back to zero.
    void Begin();
    // Stops timing; the figures stay for the report.
    void End();

    void Start(const std::string& name);
    // Adds the time since the matching Start, counts a call and keeps the longest.
    void Stop(const std::string& name);

    // "Total Time: ..." then one line per timer in name order.
    std::string Report() const;

    struct Timer {
        double mTotal = 0.0;
        int mCalls = 0;
        double mLongest = 0.0;
        double mStartedAt = 0.0;
        bool mActive = false;
    };
    const std::map<std::string, Timer>& Timers() const { return mTimers; }
    double TotalTime() const;

private:
    HighResTimeSource mNow;
    std::map<std::string, Timer> mTimers;
    bool mRunning = false;
    double mBeganAt = 0.0;
    double mEndedAt = 0.0;
};

// The timers of the process, used by the frame loop.
PerfTimers& GetPerfTimers();

// Times the enclosing block under a name while timing runs.
class PerfScope {
public:
    PerfScope(PerfTimers& timers, const char* name) : mTimers(timers), mName(name) {
        if (mTimers.IsRunning()) {
            mTimers.Start(mName);
            mStarted = true;
        }
    }
    ~PerfScope() {
        if (mStarted) mTimers.Stop(mName);
    }
    PerfScope(const PerfScope&) = delete;
    PerfScope& operator=(const PerfScope&) = delete;

private:
    PerfTimers& mTimers;
    const char* mName;
    bool mStarted = false;
};

} // namespace Vexa
