#pragma once

#include <cstdint>

namespace Vexa {

// Window message numbers, kept as the Windows numbers so queued records and demo files keep their meaning.
enum WindowMessage : unsigned {
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUERYENDSESSION = 0x0011,
    WM_ERASEBKGND = 0x0014,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_NCACTIVATE = 0x0086,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    // Sent by the platform layer when another instance asks this one to come to the front.
    WM_APP_NOTIFY = 0x8001,
};

// System commands carried by WM_SYSCOMMAND (the low four bits are the system's own).
enum : unsigned {
    SC_CLOSE = 0xF060,
    SC_NEXTWINDOW = 0xF040,
    SC_PREVWINDOW = 0xF050,
    SC_SCREENSAVE = 0xF140,
    // The monitor's power changed; the second parameter is -1 (on), 1 (low power) or 2 (off).
    SC_MONITORPOWER = 0xF170,
};

// Size types carried by WM_SIZE.
enum : unsigned { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1 };

// Mouse button bits in the first parameter of mouse messages.
enum : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };

// Window identities used in message records.
enum : int { kNoWindow = 0, kMainWindow = 1, kInvisibleWindow = 2 };

struct QueuedMessage {
    int mWindow = kNoWindow;
    unsigned mMessage = 0;
    uint32_t mWParam = 0;
    int32_t mLParam = 0;
};

// Packs two signed 16-bit coordinates the way mouse messages carry them.
inline int32_t MakeLParam(int lo, int hi) {
    return static_cast<int32_t>((static_cast<uint32_t>(hi & 0xFFFF) << 16) | static_cast<uint32_t>(lo & 0xFFFF));
}
inline int LoWordSigned(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }
inline int HiWordSigned(int32_t v) { return static_cast<int16_t>((static_cast<uint32_t>(v) >> 16) & 0xFFFF); }

} // namespace Vexa
