#pragma once

#include <cstdint>

namespace Vexa {

// Run as the desktop's screensaver, the program stands aside at the user's first sign of life: a
// key, a mouse button, the window losing activation, a close request, or the pointer moving on. A
// few moves are forgiven (a nudged desk, a mouse settling), and just after the monitor's power
// changed (which can shake out pointer events) neither moves nor close requests count.
class ScreenSaverFilter {
public:
    // Let the message through, drop it, or drop it and end the screensaver (the caller closes).
    enum class Verdict { PassOn, Swallow, End };

    static constexpr int kMovesForgiven = 3;
    static constexpr uint32_t kMonitorPowerGraceMs = 1000;

    // The window was made with the pointer at (x, y) in its coordinates.
    void Start(int x, int y);
    Verdict Filter(int window, unsigned message, uint32_t wParam, int32_t lParam, uint32_t now);
    // Once ending, everything passes (the close request that ends the run among it).
    bool IsEnding() const { return mEnding; }

private:
    // Ends the screensaver unless the input may be the monitor's doing.
    Verdict TryEnd(int window, bool mayBeMonitor, uint32_t now);

    int mX = 0;
    int mY = 0;
    int mMoves = 0;
    bool mMonitorPowerSeen = false;
    uint32_t mMonitorPowerTime = 0;
    bool mEnding = false;
};

} // namespace Vexa
