#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vexa {

// The parameters of a whole command line: what follows the program name (which may be quoted).
// A quote that never closes leaves no parameters.
std::string CommandLineParameters(const std::string& commandLine);
// A command line for a program name and its arguments, each quoted when it holds a space.
std::string JoinCommandLine(const std::vector<std::string>& arguments);
// Splits parameters into (name, value) pairs: "=" switches to the value (and is dropped, even
// inside quotes), a double quote toggles quoting, a space outside quotes or a closing quote ends
// the pair. Separators in a row make no empty pairs.
std::vector<std::pair<std::string, std::string>> SplitCommandLinePairs(const std::string& text);

// The numbers of the numbered demo files prefix + N + ".dmo" among a folder's names, ascending.
std::vector<int> NumberedDemoFiles(const std::vector<std::string>& names, const std::string& prefix);

} // namespace Vexa
