#pragma once

#include <string>
#include <vector>

namespace Vexa {

// Reads a whole file the way a demo reproduces it: recorded while recording, and during playback
// answered from the demo without touching the disk. Without a demo it is a plain read.
bool ReadWholeFileSynced(const std::string& path, std::vector<unsigned char>& bytes);

} // namespace Vexa
