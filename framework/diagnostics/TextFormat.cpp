/*
 * printf-style formatting, strftime of the local time and comma grouping of integers, each
 * returning a std::string.
 */
#include "framework/diagnostics/TextFormat.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace Vexa {

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // A first pass on a copy measures the length, since using a va_list consumes it; n <= 0, an
    // error or empty output, returns an empty string.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}

std::string LocalTimeText(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // strftime gives 0 when the text does not fit in 128 bytes, which becomes an empty string.
    return std::strftime(text, sizeof(text), format, &local) ? text : "";
}

std::string WithThousandsSeparators(int64_t value) {
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so the most negative value has one too.
    uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three counted from the right: for
        // "1234567", before indexes 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return negative ? "-" + text : text;
}

} // namespace Vexa
