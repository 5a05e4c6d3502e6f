/*
 * Encodes and decodes the headers of the demo bit stream. Each header is a 4-bit update delta
 * since the previous header, a 1-bit form flag, and a code of 1 bit in short form or 5 bits in
 * long form; the payload is written or read right after it. mEventClock is the running sum of
 * those deltas, so it holds the update count of the last header written or peeked. Playback keeps
 * at most one header pending between PeekHeader and Consume, and SkipPayload must know the payload
 * size of every writer.
 */
#include "framework/demo/DemoStream.h"

#include "framework/demo/DemoEvents.h"

namespace Vexa {

void DemoStream::Load(std::vector<uint8_t> bytes) {
    mBuffer = Buffer(std::move(bytes));
    mEventClock = 0;
    mEventCount = 0;
    mHeaderPending = false;
    mEnded = false;
}

void DemoStream::WriteHeader(int updateCount, bool shortForm, int code) {
    // Gaps too big for one delta are bridged by idle long headers without payload: a gap of three
    // maximum deltas plus 2 writes three idle headers, then this event with delta 2.
    while (updateCount - mEventClock > kDemoMaxDelta) {
        mBuffer.WriteNumBits(kDemoMaxDelta, 4);
        mBuffer.WriteNumBits(0, 1);
        mBuffer.WriteNumBits(DEMO_IDLE, 5);
        mEventClock += kDemoMaxDelta;
        ++mEventCount;
    }
    // Never negative: an update count behind the clock records delta 0.
    const int delta = updateCount > mEventClock ? updateCount - mEventClock : 0;
    mBuffer.WriteNumBits(static_cast<uint32_t>(delta), 4);
    mEventClock = updateCount;
    ++mEventCount;
    mBuffer.WriteNumBits(shortForm ? 1 : 0, 1);
    mBuffer.WriteNumBits(static_cast<uint32_t>(code), shortForm ? 1 : 5);
}

bool DemoStream::PeekHeader() {
    if (mHeaderPending) return true;
    if (mEnded || mBuffer.AtEnd()) {
        mEnded = true;
        return false;
    }
    const int delta = mBuffer.ReadNumBits(4, false);
    const bool shortForm = mBuffer.ReadNumBits(1, false) != 0;
    const int code = mBuffer.ReadNumBits(shortForm ? 1 : 5, false);
    if (mBuffer.GetReadBitPos() > mBuffer.GetBitSize() ||
        (mBuffer.GetReadBitPos() == mBuffer.GetBitSize() && !shortForm && code == 0)) {
        // Cut short by the end, or all zeros up to the end: padding, not an event.
        mEnded = true;
        return false;
    }
    // The clock and the count change only for a complete header, so the end leaves them at the
    // last real event.
    mEventClock += delta;
    mShortForm = shortForm;
    mCode = code;
    mHeaderPending = true;
    ++mEventCount;
    return true;
}

bool DemoStream::TakeLong(int code, int updateCount) {
    if (!PeekHeader() || !IsDue(updateCount) || mShortForm || mCode != code) return false;
    Consume();
    return true;
}

void DemoStream::SkipPayload(bool shortForm, int code) {
    Buffer& b = mBuffer;
    if (shortForm) {
        // Sizes mirror the writers: 12 bits for a relative move's two deltas, 4 for a button's
        // press bit and click code.
        b.ReadNumBits(code == DEMO_MOUSE_MOVE_REL ? 12 : 4, false);
        return;
    }
    switch (code) {
    case DEMO_MOUSE_MOVE_ABS: b.ReadNumBits(24, false); break;
    case DEMO_ACTIVATE: b.ReadNumBits(1, false); break;
    case DEMO_SIZE:
    case DEMO_KEY_DOWN:
    case DEMO_KEY_UP:
    case DEMO_KEY_CHAR:
    case DEMO_MOUSE_WHEEL: b.ReadByte(); break;
    case DEMO_REGISTRY_READ:
        if (b.ReadNumBits(1, false)) {
            b.ReadLong();
            b.ReadBytes(static_cast<uint32_t>(b.ReadLong()));
        }
        break;
    case DEMO_REGISTRY_WRITE: b.ReadNumBits(1, false); break;
    case DEMO_FILE_READ:
        if (b.ReadNumBits(1, false)) b.ReadBytes(static_cast<uint32_t>(b.ReadLong()));
        break;
    case DEMO_HTTP_RESULT:
        b.ReadLong();
        b.ReadByte();
        b.ReadString();
        break;
    case DEMO_SYNC: b.ReadBytes(static_cast<uint32_t>(b.ReadLong())); break;
    case DEMO_VIDEO_DATA: b.ReadNumBits(16, false); break;
    // Codes without payload, such as idle, close, mouse enter and exit or loading complete, read
    // nothing.
    default: break;
    }
}

} // namespace Vexa
