#pragma once

#include <cstdint>

namespace Vexa {

// Keeps the desktop's screensaver and monitor power-saving from starting (true) or lets them (false).
void InhibitScreenSaver(bool inhibit);

// The desktop's screensaver as the X server knows it.
struct DesktopIdle {
    int mTimeoutSeconds = 0;  // 0: the screensaver is off
    bool mRunning = false;
    uint32_t mIdleMs = 0;  // since the user's last key or pointer input anywhere on the desktop
};
// False where the desktop cannot tell (no X server, or no screensaver extension).
bool QueryDesktopIdle(DesktopIdle& idle);

// The monitor's power state as the X server's power management has it: -1 on, 1 standby or
// suspended, 2 off. False where that cannot be told.
bool QueryMonitorPower(int& level);

} // namespace Vexa
