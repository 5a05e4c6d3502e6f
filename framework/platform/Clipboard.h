#pragma once

#include <string>

namespace Vexa {

// Puts text on the desktop clipboard; false without a display.
bool SetClipboardText(const std::string& text);

} // namespace Vexa
