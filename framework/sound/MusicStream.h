#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/platform/audio/StreamRing.h"

namespace Vexa {

// A decoder a music stream reads from: 16-bit frames, mono or stereo, front to back.
class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;
    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
    // Frames decoded into out (interleaved), 0 at the end, -1 on an error.
    virtual long Read(int16_t* out, long maxFrames) = 0;
    virtual bool Seek(int64_t frame) = 0;
};

// Opens a decoder for an Ogg Vorbis or PCM WAV file, chosen by the extension (any case).
std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path);

// Music decoded piece by piece into a ring the mixer's stream voice plays from. The decoding
// (and its file reading) happens on the main thread or the feeder thread, never on the audio
// thread; the mutex only keeps those two from decoding the same stream at once.
class MusicStream {
public:
    static constexpr size_t kRingFrames = 65536;  // about 1.5 s at 44100 Hz

    explicit MusicStream(std::unique_ptr<StreamDecoder> decoder);

    int Rate() const { return mRate; }
    int Channels() const { return mChannels; }

    // Starts over at a frame with an empty ring (the old ring stays with its old voice until
    // the mixer lets it go). Decodes a little at once so the start is not late.
    std::shared_ptr<StreamRing> Restart(int64_t frame, bool loop);
    void SetLooping(bool loop);

    // Tops the ring up with at most maxFrames frames.
    void Fill(size_t maxFrames);

private:
    std::mutex mMutex;
    std::unique_ptr<StreamDecoder> mDecoder;
    std::shared_ptr<StreamRing> mRing;
    std::vector<int16_t> mDecoded;
    std::vector<int16_t> mStereo;
    int mRate;
    int mChannels;
    bool mLoop = true;
    bool mEnded = false;
};

} // namespace Vexa
