#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa {

// Decoded 16-bit PCM, interleaved, 1 or 2 channels. Immutable once handed to the mixer, so
// every voice made from it can share the samples without copying.
struct PcmData {
    std::vector<int16_t> mSamples;
    int mChannels = 1;
    int mRate = 44100;

    size_t Frames() const { return mChannels > 0 ? mSamples.size() / static_cast<size_t>(mChannels) : 0; }
};

} // namespace Vexa
