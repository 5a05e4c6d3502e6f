#pragma once

#include <cstdint>
#include <vector>

namespace Vexa {

class MemoryImage;

// The image's pixels as straight ARGB from whichever form it holds them in (bits, palette or
// native alpha data), read without converting or caching anything in the image itself.
// False when the image holds no pixels at all.
bool ReadImagePixels(const MemoryImage& image, std::vector<uint32_t>& argb);

} // namespace Vexa
