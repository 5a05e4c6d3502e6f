#pragma once

namespace Vexa {

// Codes of the short-form events (1-bit code).
enum DemoShortCode : int {
    DEMO_MOUSE_MOVE_REL = 0,  // dx, dy: 6 bits signed each
    DEMO_MOUSE_BUTTON = 1,    // down: 1 bit; click code: 3 bits signed
};

// Codes of the long-form events (5-bit code). The numbers are stored in files: never renumber.
enum DemoLongCode : int {
    DEMO_MOUSE_MOVE_ABS = 0,  // x, y: 12 bits each
    DEMO_ACTIVATE = 1,        // active: 1 bit
    DEMO_SIZE = 2,            // minimised: boolean byte
    DEMO_KEY_DOWN = 3,        // key: 8 bits
    DEMO_KEY_UP = 4,          // key: 8 bits
    DEMO_KEY_CHAR = 5,        // character: 8 bits
    DEMO_CLOSE = 6,
    DEMO_MOUSE_ENTER = 7,
    DEMO_MOUSE_EXIT = 8,
    DEMO_LOADING_COMPLETE = 9,
    DEMO_REGISTRY_READ = 11,  // found: 1 bit; when found: type, length, bytes
    DEMO_REGISTRY_WRITE = 12, // success: 1 bit
    DEMO_FILE_READ = 15,      // found: 1 bit; when found: length, bytes
    DEMO_HTTP_RESULT = 17,    // transfer id, state byte, content string
    DEMO_SYNC = 18,           // length, bytes
    DEMO_MOUSE_WHEEL = 21,    // notches: 8 bits signed
    DEMO_VIDEO_DATA = 23,     // windowed: boolean byte; refresh rate: byte
    DEMO_IDLE = 31,           // filler for gaps above 15 updates
};

constexpr int kDemoMaxDelta = 15;

// A coordinate as an absolute move stores it: 12 bits, read back signed so that a drag held
// past the left or top edge (negative positions) replays where it was.
inline int Wrap12(int v) { return ((v & 0xFFF) ^ 0x800) - 0x800; }
constexpr int kDemoShortMoveLimit = 31;

} // namespace Vexa
