/*
 * Synthesises the chime once into a shared mono buffer and plays it through one voice on the
 * default mixer, which is acquired on the first Play. The voice is reused while the mixer still
 * recognises it and is destroyed with this object.
 */
#include "framework/sound/ConfirmationSound.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/audio/DefaultMixer.h"
#include "framework/platform/audio/PcmData.h"

namespace Vexa {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

} // namespace

ConfirmationSound::ConfirmationSound() = default;

ConfirmationSound::~ConfirmationSound() {
    if (mMixer && mVoice >= 0) mMixer->DestroyVoice(mVoice);
}

std::shared_ptr<const PcmData> ConfirmationSound::MakeSamples() {
    auto pcm = std::make_shared<PcmData>();
    pcm->mChannels = 1;
    pcm->mRate = kRate;
    // Two soft bell notes a fifth apart (E6 then B6), each with a quick attack and an exponential decay.
    struct Note {
        double mStart, mLength, mHertz;
    };
    const Note notes[] = {{0.0, 0.09, 1318.5}, {0.06, 0.09, 1975.5}};
    // 0.15 s at 44100 Hz is 6615 frames; the second note starts at 0.06 s, so both sound together
    // until 0.09 s.
    const int frames = static_cast<int>(0.15 * kRate);
    pcm->mSamples.assign(static_cast<size_t>(frames), 0);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (const Note& n : notes) {
            const double local = t - n.mStart;
            if (local < 0.0 || local >= n.mLength) continue;
            // Linear ramps over a note's first 4 ms and last 10 ms keep it from starting or ending
            // on a jump, while the exponential shapes the decay in between.
            const double attack = std::min(1.0, local / 0.004);
            const double release = std::min(1.0, (n.mLength - local) / 0.01);
            const double envelope = attack * release * std::exp(-local * 30.0);
            v += envelope * (std::sin(2.0 * kPi * n.mHertz * local) + 0.25 * std::sin(4.0 * kPi * n.mHertz * local));
        }
        // Scaled by 0.35 and clamped so the overlap of two notes, each with its harmonic, stays
        // within 16-bit range.
        pcm->mSamples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(std::clamp(v * 0.35, -1.0, 1.0) * 32767.0));
    }
    return pcm;
}

void ConfirmationSound::Play() {
    if (!mMixer) mMixer = AcquireDefaultMixer();
    if (!mMixer) return;
    if (!mSamples) mSamples = MakeSamples();
    if (mVoice < 0 || !mMixer->IsVoice(mVoice)) mVoice = mMixer->CreateVoice(mSamples);
    if (mVoice < 0) return;
    // Play continues from the current position, so Stop first puts the voice back at frame 0.
    mMixer->Stop(mVoice);
    mMixer->Play(mVoice, false);
}

} // namespace Vexa
