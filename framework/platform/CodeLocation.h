#pragma once

#include <string>
#include <vector>

namespace Vexa {

struct CodeLocation {
    std::string mFile;
    int mLine = 0;
};

// The source file and line of each code address (return addresses: the call before them is meant),
// from the debug information of the program or library it lies in. An address without line
// information gives its module and offset ("libfoo.so+0x1a2b") with line 0.
std::vector<CodeLocation> LocateCode(const std::vector<const void*>& addresses);

} // namespace Vexa
