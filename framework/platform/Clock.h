#pragma once

#include <cstdint>

namespace Vexa {

// The millisecond clock and sleep the frame loop runs on. Tests install a fake one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Now() = 0;  // milliseconds, wrapping like the system tick count
    virtual void Sleep(int milliseconds) = 0;
};

// The process-wide clock: the real one unless a test installed another (not owned).
Clock& GetClock();
void SetClock(Clock* clock);  // null restores the real clock
inline uint32_t TickCount() { return GetClock().Now(); }
inline void SleepMs(int ms) { GetClock().Sleep(ms); }

} // namespace Vexa
