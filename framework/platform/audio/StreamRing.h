#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa {

// Single-producer, single-consumer ring of stereo 16-bit frames that feeds a streaming voice.
// The decoder side writes, the audio thread reads; neither ever blocks or allocates.
// Producers that can run on several threads must serialise their writes themselves.
class StreamRing {
public:
    explicit StreamRing(size_t capacityFrames);

    // Producer side.
    size_t Write(const int16_t* frames, size_t count);
    size_t Space() const;
    void MarkEnded() { mEnded.store(true, std::memory_order_release); }

    // Consumer side.
    size_t Read(int16_t* out, size_t count);
    size_t Available() const;
    bool Ended() const { return mEnded.load(std::memory_order_acquire); }

    size_t Capacity() const { return mMask + 1; }

private:
    std::vector<int16_t> mData;  // 2 samples per frame
    size_t mMask = 0;
    std::atomic<size_t> mWrite{0};  // frames written, ever
    std::atomic<size_t> mRead{0};   // frames read, ever
    std::atomic<bool> mEnded{false};
};

} // namespace Vexa
