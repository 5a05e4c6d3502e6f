#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ZomlixAnim {

// Exit codes of the tool.
enum : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Renders an animation applied to a picture, frames from..to, into one PNG strip of frames, and
// reports each frame's values. args are the command's arguments without the program name.
int RunAnimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace ZomlixAnim
