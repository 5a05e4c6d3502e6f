#pragma once

#include <cstdint>

namespace Vexa {

// The smallest rectangle holding every pixel where two pictures of width x height differ (pitches in
// pixels). Empty (width 0) when they are the same.
struct PixelSpan {
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
};
PixelSpan ChangedRect(const uint32_t* a, int pitchA, const uint32_t* b, int pitchB, int width, int height);

// True for an OpenGL renderer name that only rasterises in software on the processor: presenting
// through it costs more than copying the picture to the window.
bool IsSoftwareRasterizer(const char* glRendererName);

} // namespace Vexa
