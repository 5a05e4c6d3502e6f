#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ZomlixMedia {

extern const char* const kFontUsage;

// Renders a line of text with a font descriptor or a system font into a PNG.
int RunFontCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace ZomlixMedia
