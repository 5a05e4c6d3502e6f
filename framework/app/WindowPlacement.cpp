/*
 * Places a framed window in a desktop work area, either centred or clamped from a preferred
 * corner, and tests strictly whether a window fits.
 */
#include "framework/app/WindowPlacement.h"

#include <algorithm>

namespace Vexa {

void PlaceFramedWindow(const WorkArea& area, int width, int height, int preferredX, int preferredY, int& x, int& y) {
    const int right = area.mX + area.mWidth;
    const int bottom = area.mY + area.mHeight;
    if (preferredX == -1 && preferredY == -1) {
        x = area.mX + (area.mWidth - width) / 2;
        y = area.mY + static_cast<int>((area.mHeight - height) * 0.382);
    } else {
        x = std::max(preferredX, area.mX + 4);
        y = std::max(preferredY, area.mY + 4);
        // With area x 0, area width 1000 and window width 300, a preferred x of 800 fails 1100 <
        // 996, so x becomes 696.
        if (!(x + width < right - 4)) x = right - width - 4;
        if (!(y + height < bottom - 4)) y = bottom - height - 4;
    }
    // The title bar must stay reachable.
    x = std::max(x, area.mX);
    y = std::max(y, area.mY);
}

bool FramedWindowFits(const WorkArea& area, int width, int height) {
    return width < area.mWidth && height < area.mHeight;
}

} // namespace Vexa
