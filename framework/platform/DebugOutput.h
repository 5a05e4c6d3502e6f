#pragma once

#include <functional>
#include <string>

namespace Vexa {

// Progress and diagnostics for developers. Written to stderr when VEXA_DEBUG is set (or in a
// debug build); a capture function (tests) receives every line whether or not it is shown.
void DebugOutput(const std::string& text);
void DebugOutputF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetDebugOutputEnabled(bool enabled);
bool IsDebugOutputEnabled();
void SetDebugOutputCapture(std::function<void(const std::string&)> capture);

} // namespace Vexa
