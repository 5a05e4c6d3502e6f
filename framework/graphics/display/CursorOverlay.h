#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/Rect.h"

namespace Vexa {

// A software cursor laid over a frame for one present and lifted off again, so that the frame keeps
// exactly what the widgets drew (they redraw only what changed).
class CursorOverlay {
public:
    // Blends the cursor (width x height pixels of ARGB with straight alpha) over the frame (32-bit
    // opaque pixels, frameWidth per row) with its top-left corner at (x, y), clipped to the frame,
    // and keeps the pixels it covered.
    void Draw(uint32_t* frame, int frameWidth, int frameHeight, const uint32_t* cursor, int width, int height, int x,
              int y);
    // Puts back what the last Draw covered (nothing when it covered nothing).
    void Restore(uint32_t* frame, int frameWidth);

private:
    Rect mSavedRect;
    std::vector<uint32_t> mSaved;
};

} // namespace Vexa
