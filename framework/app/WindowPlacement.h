#pragma once

namespace Vexa {

// The usable part of the desktop (without panels and docks).
struct WorkArea {
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};

// Where a framed window of width x height goes. Without a preferred place (-1, -1): centred across
// the work area, its top at 0.382 of the free height. A preferred place is kept 4 pixels inside every
// edge of the work area; a window too large for that keeps its top-left corner on the work area.
void PlaceFramedWindow(const WorkArea& area, int width, int height, int preferredX, int preferredY, int& x, int& y);

// Whether a framed window of that client size fits the work area; a start-up in a window that does
// not fit goes to full screen instead.
bool FramedWindowFits(const WorkArea& area, int width, int height);

} // namespace Vexa
