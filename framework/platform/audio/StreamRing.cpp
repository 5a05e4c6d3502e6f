/*
 * Keeps stereo frames in a power-of-two buffer indexed by two ever-growing counters, so the fill
 * level is their difference and a position becomes an index through the mask. Write and Read each
 * copy in at most two runs around the buffer end. Each then publishes its counter with a release
 * store, which pairs with the other side's acquire load.
 */
#include "framework/platform/audio/StreamRing.h"

#include <algorithm>
#include <cstring>

namespace Vexa {

StreamRing::StreamRing(size_t capacityFrames)
{
    // Rounded up to a power of two, at least 16: asking for 1000 frames gives 1024, asking for 0
    // gives 16.
    size_t capacity = 16;
    while (capacity < capacityFrames) {
        capacity <<= 1;
    }
    mMask = capacity - 1;
    mData.assign(capacity * 2, 0);
}

size_t StreamRing::Space() const
{
    return Capacity() - (mWrite.load(std::memory_order_relaxed) - mRead.load(std::memory_order_acquire));
}

size_t StreamRing::Available() const
{
    return mWrite.load(std::memory_order_acquire) - mRead.load(std::memory_order_relaxed);
}

size_t StreamRing::Write(const int16_t* frames, size_t count)
{
    const size_t write = mWrite.load(std::memory_order_relaxed);
    count = std::min(count, Space());
    for (size_t done = 0; done < count;) {
        const size_t at = (write + done) & mMask;
        // A run stops at the buffer end; the next pass goes on from index 0.
        const size_t run = std::min(count - done, Capacity() - at);
        std::memcpy(&mData[at * 2], frames + done * 2, run * 2 * sizeof(int16_t));
        done += run;
    }
    mWrite.store(write + count, std::memory_order_release);
    return count;
}

size_t StreamRing::Read(int16_t* out, size_t count)
{
    const size_t read = mRead.load(std::memory_order_relaxed);
    count = std::min(count, Available());
    for (size_t done = 0; done < count;) {
        const size_t at = (read + done) & mMask;
        const size_t run = std::min(count - done, Capacity() - at);
        std::memcpy(out + done * 2, &mData[at * 2], run * 2 * sizeof(int16_t));
        done += run;
    }
    mRead.store(read + count, std::memory_order_release);
    return count;
}

} // namespace Vexa
