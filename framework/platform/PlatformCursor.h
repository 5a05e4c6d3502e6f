#pragma once

#include <cstdint>

namespace Vexa {

// The desktop's own cursor shapes.
enum class SystemCursor { Arrow, Hand, IBeam, NotAllowed, Move, SizeNESW, SizeNS, SizeNWSE, SizeWE, Wait };

// A cursor the platform shows over our windows (opaque; made and freed here).
struct PlatformCursor;

// A two-colour cursor from bit masks (rows of width / 8 bytes, leftmost pixel in the highest bit; mask
// set and data set is black, mask set alone is white, neither is transparent). Null without video.
PlatformCursor* CreateMaskCursor(const uint8_t* data, const uint8_t* mask, int width, int height, int hotX, int hotY);
void FreeCursor(PlatformCursor* cursor);
// The desktop's cursor of that shape, made on first use and kept until video shuts down.
PlatformCursor* GetSystemCursor(SystemCursor shape);
// Shows the cursor over our windows; null hides the cursor there.
void UseCursor(PlatformCursor* cursor);
// Every cursor made here goes when video shuts down (the platform frees them then).
void FreeAllCursors();

} // namespace Vexa
