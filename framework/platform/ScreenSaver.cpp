#include "framework/platform/ScreenSaver.h"

#include <SDL.h>

#ifdef VEXA_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

#include "framework/platform/PlatformWindow.h"

namespace Vexa {

void InhibitScreenSaver(bool inhibit) {
    if (!PlatformVideoIsUp()) return;
    if (inhibit) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool QueryDesktopIdle(DesktopIdle& idle) {
#ifdef VEXA_HAVE_XSS
    // A connection of our own: the one the windows use belongs to the video layer.
    static Display* display = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (PlatformHasDisplay()) display = XOpenDisplay(nullptr);
        int event = 0, error = 0;
        if (display && !XScreenSaverQueryExtension(display, &event, &error)) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    if (!display) return false;
    int timeout = 0, interval = 0, blanking = 0, exposures = 0;
    XGetScreenSaver(display, &timeout, &interval, &blanking, &exposures);
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) return false;
    const bool ok = XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) != 0;
    if (ok) {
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

} // namespace Vexa
