/*
 * Asks the X server for the whole keyboard bitmap over a connection of its own, opened and closed
 * on each call, and reports whether either Ctrl key is down.
 */
#include "framework/platform/KeyState.h"

#ifdef VEXA_HAVE_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

#include <initializer_list>

namespace Vexa {

bool IsCtrlKeyHeldNow() {
#ifdef VEXA_HAVE_X11
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    bool held = false;
    for (KeySym sym : {XK_Control_L, XK_Control_R}) {
        KeyCode code = XKeysymToKeycode(display, sym);
        // One bit per keycode: keycode 37 is bit 5 of byte 4.
        if (code && (keys[code / 8] & (1 << (code % 8)))) held = true;
    }
    XCloseDisplay(display);
    return held;
#else
    return false;
#endif
}

} // namespace Vexa
