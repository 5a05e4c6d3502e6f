#pragma once

#include <cstdint>
#include <string>

namespace Vexa {

// Last-write time of a file in 100-nanosecond steps since 1601 (the unit the decoded-sound
// cache records); 0 when the file cannot be found.
uint64_t LastWriteStamp(const std::string& path);

} // namespace Vexa
