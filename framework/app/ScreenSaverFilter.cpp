/*
 * Decides, message by message, whether input in a screensaver run passes on, is dropped, or ends
 * the run. Start records where the pointer begins and clears the move count. Filter compares each
 * mouse move with the last place, and sends keys, buttons, deactivation and close requests through
 * TryEnd. TryEnd sets the ending flag, after which every message passes.
 */
#include "framework/app/ScreenSaverFilter.h"

#include "framework/app/QueuedMessage.h"

namespace Vexa {

void ScreenSaverFilter::Start(int x, int y) {
    mX = x;
    mY = y;
    mMoves = 0;
}

ScreenSaverFilter::Verdict ScreenSaverFilter::TryEnd(int window, bool mayBeMonitor, uint32_t now) {
    if (window != kMainWindow) return Verdict::Swallow;
    // Unsigned subtraction keeps the grace test right across tick wraparound: with power seen at
    // 0xFFFFFF00 and now at 0x100, the gap is 0x200 ms, still inside 1000.
    if (mayBeMonitor && mMonitorPowerSeen && now - mMonitorPowerTime < kMonitorPowerGraceMs) return Verdict::Swallow;
    mEnding = true;
    return Verdict::End;
}

ScreenSaverFilter::Verdict ScreenSaverFilter::Filter(int window, unsigned message, uint32_t wParam, int32_t lParam,
                                                     uint32_t now) {
    if (mEnding) return Verdict::PassOn;
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MONITORPOWER:
            mMonitorPowerSeen = true;
            mMonitorPowerTime = now;
            return Verdict::PassOn;
        case SC_CLOSE:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_SCREENSAVE: return Verdict::Swallow;
        default: return Verdict::PassOn;
        }
    // Only wParam 0 on the main window ends the run. Other activation messages, and deactivation
    // of any other window, pass on instead of being swallowed.
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        // Another window came to the front: the user is at work again.
        if (wParam == 0 && TryEnd(window, false, now) == Verdict::End) return Verdict::End;
        return Verdict::PassOn;
    case WM_CLOSE: return TryEnd(window, true, now);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return TryEnd(window, false, now);
    case WM_MOUSEMOVE: {
        const int x = LoWordSigned(lParam), y = HiWordSigned(lParam);
        // A report of the same place is dropped without counting, so a still pointer never uses up
        // the forgiven moves.
        if (x == mX && y == mY) return Verdict::Swallow;
        mX = x;
        mY = y;
        // With kMovesForgiven at 3, the fourth move to a new place is the first that may end the
        // run. Inside the monitor grace it is swallowed, and the count keeps rising.
        if (++mMoves > kMovesForgiven) return TryEnd(window, true, now);
        return Verdict::Swallow;
    }
    default: return Verdict::PassOn;
    }
}

} // namespace Vexa
