#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ZomlixMedia {

// "anim": renders an animation applied to a picture, frames from..to, into one PNG strip of
// frames and reports each frame's values. args start with the command's name.
int RunAnimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command's usage lines, for the tool's overall usage.
extern const char* const kAnimUsage;

} // namespace ZomlixMedia
