#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/platform/audio/PcmData.h"

namespace Vexa {

// An Ogg Vorbis file decoded through Tremor, read from front to back (music streams) or whole
// (sound effects). Mono and stereo streams only.
class OggDecoder {
public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool Open(const std::string& path);
    int Channels() const { return mChannels; }
    int Rate() const { return mRate; }

    // Decodes up to maxFrames frames of interleaved 16-bit samples in the stream's own channel
    // count. Returns the frames decoded, 0 at the end, -1 on a decoding error.
    long Read(int16_t* out, long maxFrames);
    // Moves to a frame counted from the start.
    bool Seek(int64_t frame);

private:
    struct State;
    std::unique_ptr<State> mState;
    int mChannels = 0;
    int mRate = 0;
};

// Decodes a whole Ogg Vorbis file to 16-bit PCM.
bool DecodeOggFile(const std::string& path, PcmData& out);

} // namespace Vexa
