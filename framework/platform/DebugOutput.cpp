/*
 * Routes developer text to an optional capture function and, when enabled, to stderr. One mutex
 * guards the flag, the capture and the write, so lines from several threads come out whole. A
 * release build starts enabled only when VEXA_DEBUG is set and does not begin with '0'.
 */
#include "framework/platform/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Vexa {
namespace {

bool InitialEnabled() {
#ifndef NDEBUG
    return true;
#else
    const char* v = std::getenv("VEXA_DEBUG");
    return v && *v && *v != '0';
#endif
}

std::mutex gDebugMutex;
bool gEnabled = InitialEnabled();
std::function<void(const std::string&)> gCapture;

} // namespace

void DebugOutput(const std::string& text) {
    std::lock_guard<std::mutex> lock(gDebugMutex);
    // The capture sees every line even while stderr output is off.
    if (gCapture) gCapture(text);
    if (gEnabled) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

void DebugOutputF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measures on a copy first, because vsnprintf consumes a va_list: "%d" with 42 gives n 2 and a
    // buffer of 3 for the terminator.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An empty result or a format error still sends an empty line to the capture.
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    DebugOutput(text);
}

void SetDebugOutputEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(gDebugMutex);
    gEnabled = enabled;
}

bool IsDebugOutputEnabled() {
    std::lock_guard<std::mutex> lock(gDebugMutex);
    return gEnabled;
}

void SetDebugOutputCapture(std::function<void(const std::string&)> capture) {
    std::lock_guard<std::mutex> lock(gDebugMutex);
    gCapture = std::move(capture);
}

} // namespace Vexa
