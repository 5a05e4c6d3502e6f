#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/ChangedRect.h"

namespace Vexa {

// What the display was last sent of the picture, for a presenter whose target cannot be read back
// cheaply (a texture on the graphics card): the next present sends only the part that changed.
class PresentedCopy {
public:
    // The part of `pixels` (pitch in pixels) to send now; the copy is brought up to date with it.
    // The whole picture when its size changed, after Forget(), or a second after the last whole one:
    // the display may have lost its copy (a lost device) without telling.
    PixelSpan Update(const uint32_t* pixels, int pitch, int width, int height, uint32_t nowMs);
    // The display's copy is gone (a new texture): the next present sends everything.
    void Forget() { mValid = false; }

private:
    std::vector<uint32_t> mPixels;
    int mWidth = 0;
    int mHeight = 0;
    bool mValid = false;
    uint32_t mLastFull = 0;
};

} // namespace Vexa
