#include "framework/platform/audio/MixVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/platform/audio/StreamRing.h"

namespace Vexa {

namespace {

constexpr float kFractionScale = 1.0f / 4294967296.0f;

inline float Fraction(uint64_t position) { return static_cast<float>(position & 0xffffffffu) * kFractionScale; }

inline float Lerp(float a, float b, float f) { return a + (b - a) * f; }

// Gains moving linearly from the applied ones to the targets over one block, so a volume
// change does not click.
struct GainRamp {
    float mLeft, mRight, mStepLeft, mStepRight;

    void Add(float* out, float left, float right)
    {
        out[0] += left * mLeft;
        out[1] += right * mRight;
        mLeft += mStepLeft;
        mRight += mStepRight;
    }
    // Adds the stereo frame between a and b at fraction f.
    void AddBetween(float* out, const int16_t* a, const int16_t* b, float f) { Add(out, Lerp(a[0], b[0], f), Lerp(a[1], b[1], f)); }
};

GainRamp BeginBlock(MixVoice& voice, int frames)
{
    if (voice.mFreshGain) {
        voice.mGainLeft = voice.mTargetLeft;
        voice.mGainRight = voice.mTargetRight;
        voice.mFreshGain = false;
    }
    const float count = static_cast<float>(frames);
    GainRamp ramp{voice.mGainLeft, voice.mGainRight, (voice.mTargetLeft - voice.mGainLeft) / count,
                  (voice.mTargetRight - voice.mGainRight) / count};
    voice.mGainLeft = voice.mTargetLeft;
    voice.mGainRight = voice.mTargetRight;
    return ramp;
}

} // namespace

float GainOfHundredthsDb(int hundredthsDb)
{
    if (hundredthsDb <= -10000) {
        return 0.0f;
    }
    return std::pow(10.0f, static_cast<float>(std::min(hundredthsDb, 0)) / 2000.0f);
}

void MixVoice::UpdateTargetGain()
{
    const int left = mVolume - std::max(mPan, 0);
    const int right = mVolume - std::max(-mPan, 0);
    mTargetLeft = GainOfHundredthsDb(left);
    mTargetRight = GainOfHundredthsDb(right);
}

void MixVoice::SetRate(int hertz, int outputRate, uint64_t maxStep)
{
    const uint64_t step = (static_cast<uint64_t>(std::max(hertz, 1)) << 32) / static_cast<uint64_t>(outputRate);
    mStep = std::clamp<uint64_t>(step, 1, maxStep);
}

bool MixVoice::MixSample(float* accum, int frames)
{
    GainRamp ramp = BeginBlock(*this, frames);
    const uint64_t end = mFrames << 32;
    const uint64_t last = (mFrames - 1) << 32;  // below this a following frame exists in the data
    const int16_t* samples = mSamples;
    bool ended = false;

    int done = 0;
    while (done < frames) {
        if (mPosition >= end) {
            if (mLoop && mLoopStart < mFrames) {
                const uint64_t loopLength = (mFrames - mLoopStart) << 32;
                mPosition = (mLoopStart << 32) + (mPosition - end) % loopLength;
            } else {
                ended = true;
                break;
            }
        }
        float* out = accum + 2 * done;
        if (mPosition < last) {
            const int run = static_cast<int>(std::min<uint64_t>(frames - done, (last - mPosition + mStep - 1) / mStep));
            uint64_t position = mPosition;
            if (mChannels == 1) {
                for (int k = 0; k < run; ++k) {
                    const int16_t* s = samples + (position >> 32);
                    const float x = Lerp(s[0], s[1], Fraction(position));
                    ramp.Add(out + 2 * k, x, x);
                    position += mStep;
                }
            } else {
                for (int k = 0; k < run; ++k) {
                    const int16_t* s = samples + 2 * (position >> 32);
                    ramp.AddBetween(out + 2 * k, s, s + 2, Fraction(position));
                    position += mStep;
                }
            }
            mPosition = position;
            done += run;
        } else {
            // The last frame: its neighbour is the loop start, or itself when the sound ends.
            const uint64_t index = mFrames - 1;
            const uint64_t next = mLoop ? std::min(mLoopStart, index) : index;
            const float f = Fraction(mPosition);
            if (mChannels == 1) {
                const float x = Lerp(samples[index], samples[next], f);
                ramp.Add(out, x, x);
            } else {
                ramp.AddBetween(out, samples + 2 * index, samples + 2 * next, f);
            }
            mPosition += mStep;
            ++done;
        }
    }
    if (ended) {
        mPlaying = false;
        mPosition = 0;
        return false;
    }
    return true;
}

bool MixVoice::MixStream(float* accum, int frames, int16_t* staging, size_t stagingFrames)
{
    GainRamp ramp = BeginBlock(*this, frames);

    // Frames needed: every output interpolates between two neighbours, and the frame under the
    // final position stays for the next block.
    const uint64_t lastPosition = mPosition + static_cast<uint64_t>(frames - 1) * mStep;
    const uint64_t endPosition = lastPosition + mStep;
    size_t required = static_cast<size_t>(std::max((lastPosition >> 32) + 2, (endPosition >> 32) + 1));
    required = std::min(required, stagingFrames);

    std::memcpy(staging, mStash, sizeof(int16_t) * 2 * static_cast<size_t>(mStashCount));
    size_t total = static_cast<size_t>(mStashCount);
    if (required > total) {
        total += mRing->Read(staging + 2 * total, required - total);
    }

    // Once the decoder has finished and everything is read, the last frame has no neighbour
    // and is played as it is.
    const bool drained = mRing->Ended() && mRing->Available() == 0;
    uint64_t position = mPosition;
    int done = 0;
    for (; done < frames; ++done) {
        const size_t index = static_cast<size_t>(position >> 32);
        if (index + 1 >= total && !(drained && index + 1 == total)) {
            break;  // the decoder is behind (or finished): the rest of this block is silent
        }
        const int16_t* s = staging + 2 * index;
        ramp.AddBetween(accum + 2 * done, s, index + 1 < total ? s + 2 : s, Fraction(position));
        position += mStep;
    }

    // Keep the frame under the position and, when already read, the one after it.
    mStashCount = 0;
    if (total > 0) {
        const size_t drop = std::min(static_cast<size_t>(position >> 32), total - 1);
        mStashCount = static_cast<int>(std::min<size_t>(2, total - drop));
        std::memcpy(mStash, staging + 2 * drop, sizeof(int16_t) * 2 * static_cast<size_t>(mStashCount));
        position -= static_cast<uint64_t>(drop) << 32;
    }
    mPosition = position;

    if (done < frames && drained) {
        mPlaying = false;
        return false;
    }
    return true;
}

} // namespace Vexa
