#pragma once

#include <string>

namespace Vexa {

// Asks the desktop to open a URL (xdg-open) without waiting for it. False when it could not start.
bool ShellOpenUrl(const std::string& url);

} // namespace Vexa
