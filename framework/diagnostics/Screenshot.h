#pragma once

#include <string>

namespace Vexa {

class MemoryImage;

// The number the next screenshot in the folder gets: one above the highest "image<N>.png" there
// (other names are ignored), 1 when there is none.
int NextScreenshotNumber(const std::string& folder);

// Saves the picture, opaque, as "<folder>/image<N>.png" with the next number; creates the folder
// when needed. Returns the path written, or an empty string when nothing could be written.
std::string SaveScreenshot(const MemoryImage& screen, const std::string& folder);

} // namespace Vexa
