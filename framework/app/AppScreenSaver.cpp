// Screensaver mode: the window procedure's filter and the monitor's power changes it needs to know.
#include "framework/app/VexaAppBase.h"

#include "framework/platform/Clock.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/ScreenSaver.h"

namespace Vexa {

void VexaAppBase::StartScreenSaverFilter() {
    int x = 0, y = 0;
    if (mWindow && mWindow->IsValid()) mWindow->GlobalToPicture(x, y);
    mScreenSaverFilter.Start(x, y);
}

bool VexaAppBase::FilterScreenSaverMessage(int window, unsigned message, uint32_t wParam, int32_t lParam) {
    switch (mScreenSaverFilter.Filter(window, message, wParam, lParam, TickCount())) {
    case ScreenSaverFilter::Verdict::PassOn: return false;
    case ScreenSaverFilter::Verdict::Swallow: return true;
    case ScreenSaverFilter::Verdict::End:
        // The run ends through an ordinary close request, which the filter lets through from now on.
        WindowProc(kMainWindow, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

bool VexaAppBase::QueryMonitorPower(int& level) { return Vexa::QueryMonitorPower(level); }

void VexaAppBase::PollMonitorPower(uint32_t now) {
    // Every 100 ms: soon enough for the grace that follows a change, and the query is a round trip.
    if (mMonitorPower != 0 && now - mLastMonitorPowerPoll < 100) return;
    mLastMonitorPowerPoll = now;
    int level = 0;
    if (!QueryMonitorPower(level)) return;
    const bool changed = mMonitorPower != 0 && level != mMonitorPower;
    mMonitorPower = level;
    if (changed) WindowProc(kMainWindow, WM_SYSCOMMAND, SC_MONITORPOWER, level);
}

} // namespace Vexa
