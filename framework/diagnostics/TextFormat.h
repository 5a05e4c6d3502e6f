#pragma once

#include <cstdint>
#include <string>

namespace Vexa {

// printf into a string of any length.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The local time now, through strftime's format.
std::string LocalTimeText(const char* format);

// A count with commas between groups of three digits: 1234567 -> "1,234,567".
std::string WithThousandsSeparators(int64_t value);

} // namespace Vexa
