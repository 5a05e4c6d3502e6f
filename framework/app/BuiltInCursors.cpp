/*
 * Turns two text pictures into CursorMasks for the pointing and dragging hand cursors. Each row
 * string gives one row of pixels, 4 bytes of 8 pixels each, with a mask bit for every pixel that
 * is not a space and a data bit for every 'X'. A compile-time check rejects any picture whose rows
 * are the wrong length or hold other characters, and the public functions add the hot spot.
 */
#include "framework/app/BuiltInCursors.h"

namespace Vexa {
namespace {

// 'X' black outline, '.' white inside, ' ' transparent.
constexpr const char* kHandArt[kCursorSize] = {
    "                                ",
    "                                ",
    "                                ",
    "          XXX                   ",
    "         X...X                  ",
    "         X...X                  ",
    "         X...X                  ",
    "         X...X                  ",
    "         X...XXXX               ",
    "         X...X...XXX            ",
    "         X...X...X...XX         ",
    "         X...X...X...X.X        ",
    "         X...X...X...X..X       ",
    "   XXX   X...X...X...X..X       ",
    "  X...X  X...X...X...X..X       ",
    "  X....X X............X..X      ",
    "   X....XX...............X      ",
    "    X....X...............X      ",
    "     X...................X      ",
    "      X..................X      ",
    "      X.................X       ",
    "       X................X       ",
    "        X..............X        ",
    "         X.............X        ",
    "         X.............X        ",
    "          X...........X         ",
    "          X...........X         ",
    "          XXXXXXXXXXXXX         ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// Uses the same legend as kHandArt; the hot spot is set in DraggingHandCursorMasks.
constexpr const char* kDraggingHandArt[kCursorSize] = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "           XX XX XX             ",
    "          X..X..X..XX           ",
    "          X..X..X..X.X          ",
    "       XX X........X..X         ",
    "      X..XX...........X         ",
    "      X...X...........X         ",
    "       X.............X          ",
    "        X............X          ",
    "        X............X          ",
    "         X..........X           ",
    "         X..........X           ",
    "          X........X            ",
    "          X........X            ",
    "          XXXXXXXXXX            ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// Being constexpr, it runs inside the static_assert. Each row must be exactly kCursorSize
// characters of 'X', '.' or ' ', because MasksFromArt reads kCursorSize characters from every row
// without looking for the end.
constexpr bool ArtIsWellFormed(const char* const (&art)[kCursorSize]) {
    for (const char* row : art) {
        int n = 0;
        for (; row[n]; ++n)
            if (row[n] != 'X' && row[n] != '.' && row[n] != ' ') return false;
        if (n != kCursorSize) return false;
    }
    return true;
}
static_assert(ArtIsWellFormed(kHandArt) && ArtIsWellFormed(kDraggingHandArt));

CursorMasks MasksFromArt(const char* const (&art)[kCursorSize], int hotX, int hotY) {
    CursorMasks masks;
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            const char c = art[y][x];
            // With kCursorSize / 8 = 4 bytes per row, pixel (9, 3) lands in byte 3 * 4 + 1 = 13
            // with bit 0x80 >> 1 = 0x40.
            const int byte = y * (kCursorSize / 8) + x / 8;
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            // '.' sets only the mask bit, giving white; 'X' sets both bits, giving black; ' ' sets
            // neither, giving transparent.
            if (c != ' ') masks.mMask[byte] |= bit;
            if (c == 'X') masks.mData[byte] |= bit;
        }
    }
    // The hot spot is stored as given and is not checked against the picture.
    masks.mHotX = hotX;
    masks.mHotY = hotY;
    return masks;
}

} // namespace

// Hot spots are in pixels from the top-left of the 32 x 32 picture.
CursorMasks HandCursorMasks() { return MasksFromArt(kHandArt, 11, 4); }
CursorMasks DraggingHandCursorMasks() { return MasksFromArt(kDraggingHandArt, 15, 10); }

} // namespace Vexa
