#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexa {

class StreamRing;

// What the audio thread knows about one voice. Positions are 32.32 fixed point in frames of
// the source; the step is the source rate over the output rate.
struct MixVoice {
    bool mAttached = false;
    bool mPlaying = false;
    bool mLoop = false;
    bool mFreshGain = true;  // jump to the new gain instead of ramping (first block of a play)
    uint32_t mSerial = 0;

    // Sample voice.
    const int16_t* mSamples = nullptr;
    uint64_t mFrames = 0;
    int mChannels = 1;
    uint64_t mLoopStart = 0;

    // Stream voice: frames already taken from the ring but still needed for interpolation.
    StreamRing* mRing = nullptr;
    int16_t mStash[4] = {0, 0, 0, 0};
    int mStashCount = 0;

    uint64_t mPosition = 0;
    uint64_t mStep = uint64_t(1) << 32;
    int mVolume = 0;
    int mPan = 0;
    float mGainLeft = 1.0f, mGainRight = 1.0f;      // applied now
    float mTargetLeft = 1.0f, mTargetRight = 1.0f;  // reached by the end of the next block

    void UpdateTargetGain();
    void SetRate(int hertz, int outputRate, uint64_t maxStep);

    // Adds frames of output to accum (stereo floats). Returns false when the sound ended
    // during this block (the voice then stops and rewinds).
    bool MixSample(float* accum, int frames);
    // The same for a stream; staging holds at least StagingFrames(frames) stereo frames.
    bool MixStream(float* accum, int frames, int16_t* staging, size_t stagingFrames);
};

// Linear gain of an attenuation in hundredths of a decibel (-10000 and below: silence).
float GainOfHundredthsDb(int hundredthsDb);

} // namespace Vexa
