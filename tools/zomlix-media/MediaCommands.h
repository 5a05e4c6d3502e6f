#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ZomlixMedia {

// Exit codes of the tool.
enum : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Runs one command line (without the program name); reports go to out, problems to err.
int RunMediaCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace ZomlixMedia
