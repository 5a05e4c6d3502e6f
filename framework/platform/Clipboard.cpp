/*
 * Puts text on the desktop clipboard through SDL, only once a display exists and video is
 * initialised; SDL returns 0 on success.
 */
#include "framework/platform/Clipboard.h"

#include <SDL.h>

#include "framework/platform/PlatformWindow.h"

namespace Vexa {

bool SetClipboardText(const std::string& text) {
    if (!PlatformHasDisplay() || !PlatformInitVideo()) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace Vexa
