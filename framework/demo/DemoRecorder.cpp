/*
 * Turns window messages into demo events, each written to the stream behind a header stamped with
 * the current update count. Keys, wheel, activation, size and close become long-form events with
 * small payloads. Pointer messages first record a move, which is short and relative when both
 * deltas are within kDemoShortMoveLimit and absolute otherwise. Press and release messages then
 * add a short button event. mRecordedX and mRecordedY follow the position the player will
 * reconstruct, so each delta is taken from what playback will hold.
 */
#include <cstdlib>

#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"
#include "framework/demo/DemoEvents.h"

namespace Vexa {
namespace {

// The click code of a button message and whether it presses; 0 for other messages.
int ClickCode(unsigned message, bool& down) {
    down = true;
    // Left buttons are positive and right ones negative, a double click doubles the magnitude, and
    // the middle button is 3, so every code lies in -2..3 for the 3-bit field written below.
    switch (message) {
    case WM_LBUTTONDOWN: return 1;
    case WM_LBUTTONDBLCLK: return 2;
    case WM_RBUTTONDOWN: return -1;
    case WM_RBUTTONDBLCLK: return -2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return 3;
    case WM_LBUTTONUP: down = false; return 1;
    case WM_RBUTTONUP: down = false; return -1;
    case WM_MBUTTONUP: down = false; return 3;
    default: return 0;
    }
}

} // namespace

void Demo::RecordMessage(const QueuedMessage& msg) {
    if (!mRecording || mApp->mShuttingDown) return;
    Buffer& out = mStream.Data();
    const int now = mApp->mUpdateCount;
    auto longEvent = [&](int code) { mStream.WriteHeader(now, false, code); };

    switch (msg.mMessage) {
    case WM_MOUSEWHEEL:
        longEvent(DEMO_MOUSE_WHEEL);
        // The wheel's high word counts 120 per notch: -240 records -2, and a partial notch of 60
        // records 0.
        out.WriteNumBits(static_cast<uint32_t>(HiWordSigned(static_cast<int32_t>(msg.mWParam)) / 120), 8);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
        longEvent(msg.mMessage == WM_CHAR ? DEMO_KEY_CHAR
                  : (msg.mMessage == WM_KEYDOWN || msg.mMessage == WM_SYSKEYDOWN) ? DEMO_KEY_DOWN
                                                                                     : DEMO_KEY_UP);
        // Only the low byte of the key code is kept, matching the byte the player reads.
        out.WriteNumBits(msg.mWParam & 0xFF, 8);
        return;
    case WM_ACTIVATEAPP:
        if (msg.mWindow != kMainWindow) return;
        longEvent(DEMO_ACTIVATE);
        out.WriteNumBits(msg.mWParam != 0 ? 1 : 0, 1);
        return;
    case WM_SIZE:
        if (msg.mWindow != kMainWindow) return;
        longEvent(DEMO_SIZE);
        // Any size change other than minimizing records false, on which the player unminimizes if
        // it was minimized.
        out.WriteBoolean(msg.mWParam == SIZE_MINIMIZED);
        return;
    case WM_CLOSE:
        if (msg.mWindow == kMainWindow || msg.mWindow == kInvisibleWindow) longEvent(DEMO_CLOSE);
        return;
    default: break;
    }
    if (msg.mMessage < WM_MOUSEMOVE || msg.mMessage > WM_MBUTTONDBLCLK) return;

    const int x = LoWordSigned(msg.mLParam);
    const int y = HiWordSigned(msg.mLParam);
    if (x != mRecordedX || y != mRecordedY) {
        const int dx = x - mRecordedX, dy = y - mRecordedY;
        // A short relative move costs a 6-bit header and 12 bits of deltas, against a 10-bit
        // header and 24 bits for an absolute one.
        if (std::abs(dx) <= kDemoShortMoveLimit && std::abs(dy) <= kDemoShortMoveLimit) {
            mStream.WriteHeader(now, true, DEMO_MOUSE_MOVE_REL);
            out.WriteNumBits(static_cast<uint32_t>(dx), 6);
            out.WriteNumBits(static_cast<uint32_t>(dy), 6);
            mRecordedX = x;
            mRecordedY = y;
        } else {
            longEvent(DEMO_MOUSE_MOVE_ABS);
            out.WriteNumBits(static_cast<uint32_t>(x), 12);
            out.WriteNumBits(static_cast<uint32_t>(y), 12);
            // Only 12 bits of each coordinate are kept: stay in step with what the player reads.
            mRecordedX = Wrap12(x);
            mRecordedY = Wrap12(y);
        }
    }
    // The button event follows the move, so the player presses at the position just updated; plain
    // moves give click code 0 and stop here.
    bool down = false;
    const int click = ClickCode(msg.mMessage, down);
    if (click == 0) return;
    mStream.WriteHeader(now, true, DEMO_MOUSE_BUTTON);
    out.WriteNumBits(down ? 1 : 0, 1);
    out.WriteNumBits(static_cast<uint32_t>(click), 3);
}

void Demo::RecordMouseEnter(bool inside) {
    if (!mRecording || mApp->mShuttingDown) return;
    mStream.WriteHeader(mApp->mUpdateCount, false, inside ? DEMO_MOUSE_ENTER : DEMO_MOUSE_EXIT);
}

void Demo::RecordLoadingComplete() {
    if (!mRecording) return;
    mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_LOADING_COMPLETE);
}

void Demo::RecordVideoData(bool windowed, int refreshRate) {
    if (!mRecording) return;
    mStream.WriteHeader(mApp->mUpdateCount, false, DEMO_VIDEO_DATA);
    mStream.Data().WriteBoolean(windowed);
    mStream.Data().WriteByte(static_cast<uint8_t>(refreshRate));
}

} // namespace Vexa
