#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/demo/Buffer.h"

namespace Vexa {

// The event stream of a demo: headers stamped with update counts, and their payloads.
// Recording writes headers (bridging long gaps with fillers); playback reads one header ahead
// and holds it until its update count comes.
class DemoStream {
public:
    Buffer& Data() { return mBuffer; }
    const Buffer& Data() const { return mBuffer; }
    // Starts playback of a stream read from a file.
    void Load(std::vector<uint8_t> bytes);

    // Recording: the header of an event that happens at updateCount.
    void WriteHeader(int updateCount, bool shortForm, int code);

    // Playback: reads the next header unless one is pending. False at the end of the stream
    // (a header cut short by the end counts as the end: it is only the padding of the last byte).
    bool PeekHeader();
    bool HeaderPending() const { return mHeaderPending; }
    bool IsDue(int updateCount) const { return mHeaderPending && mEventClock == updateCount; }
    bool AtEnd() const { return !mHeaderPending && mEnded; }
    // Marks the pending header consumed; its payload follows in the buffer.
    void Consume() { mHeaderPending = false; }
    // Gives a header taken by mistake back (its payload not yet read).
    void Unconsume() { mHeaderPending = true; }
    // For a machine-dependent operation: true (and consumed) when the next event is due now and
    // is the long-form event of that code; otherwise nothing is consumed.
    bool TakeLong(int code, int updateCount);
    // Reads past the payload of the pending event's kind (after Consume), so an event that
    // nothing claims does not throw the rest of the stream out of step.
    void SkipPayload(bool shortForm, int code);

    bool PendingShort() const { return mShortForm; }
    int PendingCode() const { return mCode; }
    int EventClock() const { return mEventClock; }
    int EventCount() const { return mEventCount; }

private:
    Buffer mBuffer;
    int mEventClock = 0;
    int mEventCount = 0;
    bool mHeaderPending = false;
    bool mEnded = false;
    bool mShortForm = false;
    int mCode = 0;
};

} // namespace Vexa
