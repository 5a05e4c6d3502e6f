/*
 * Turns the screensaver off and on through SDL, and reads the X server's screensaver and monitor
 * power state through the XScreenSaver and DPMS extensions. Those extensions are only used when
 * they were built in. Both queries share one private X connection, opened on first use.
 */
#include "framework/platform/ScreenSaver.h"

#include <SDL.h>

#if defined(VEXA_HAVE_XSS) || defined(VEXA_HAVE_DPMS)
#include <X11/Xlib.h>
#endif
#ifdef VEXA_HAVE_XSS
#include <X11/extensions/scrnsaver.h>
#endif
#ifdef VEXA_HAVE_DPMS
#include <X11/extensions/dpms.h>
#endif

#include "framework/platform/PlatformWindow.h"

namespace Vexa {

#if defined(VEXA_HAVE_XSS) || defined(VEXA_HAVE_DPMS)
namespace {

// A connection of our own: the one the windows use belongs to the video layer.
Display* DesktopConnection() {
    // The open is tried once only. If there is no display or XOpenDisplay fails, every later call
    // gets null.
    static Display* display = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (PlatformHasDisplay()) display = XOpenDisplay(nullptr);
    }
    return display;
}

} // namespace
#endif

void InhibitScreenSaver(bool inhibit) {
    // Does nothing until the video layer is up.
    if (!PlatformVideoIsUp()) return;
    if (inhibit) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool QueryDesktopIdle(DesktopIdle& idle) {
#ifdef VEXA_HAVE_XSS
    Display* display = DesktopConnection();
    int event = 0, error = 0;
    // A static, so the extension check runs on the first call only and its result is reused by
    // every later call.
    static const bool hasExtension = display && XScreenSaverQueryExtension(display, &event, &error);
    if (!hasExtension) return false;
    int timeout = 0, interval = 0, blanking = 0, exposures = 0;
    XGetScreenSaver(display, &timeout, &interval, &blanking, &exposures);
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) return false;
    const bool ok = XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) != 0;
    if (ok) {
        // A negative timeout is stored as 0, which the header reads as the screensaver being off.
        idle.mTimeoutSeconds = timeout > 0 ? timeout : 0;
        idle.mRunning = info->state == ScreenSaverOn;
        idle.mIdleMs = static_cast<uint32_t>(info->idle);
    }
    XFree(info);
    return ok;
#else
    (void)idle;
    return false;
#endif
}

bool QueryMonitorPower(int& level) {
#ifdef VEXA_HAVE_DPMS
    Display* display = DesktopConnection();
    int event = 0, error = 0;
    // The monitor must also be DPMS-capable, and this too is checked only once.
    static const bool hasExtension = display && DPMSQueryExtension(display, &event, &error) && DPMSCapable(display);
    if (!hasExtension) return false;
    CARD16 power = DPMSModeOn;
    BOOL enabled = False;
    if (!DPMSInfo(display, &power, &enabled)) return false;
    // Power management switched off leaves the monitor on whatever the last level was.
    if (!enabled || power == DPMSModeOn) level = -1;
    else level = power == DPMSModeOff ? 2 : 1;
    return true;
#else
    (void)level;
    return false;
#endif
}

} // namespace Vexa
