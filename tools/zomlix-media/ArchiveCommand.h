#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ZomlixMedia {

extern const char* const kArchiveUsage;

// pack, list and extract over "media.vur" archives.
int RunArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace ZomlixMedia
