#pragma once

#include "framework/sound/SoundInstance.h"

namespace Vexa {

class Mixer;
class MixerSoundManager;

// One playing copy of a loaded sound: a mixer voice sharing the slot's samples. Without a
// voice (no audio device) every operation is harmless and nothing plays.
class MixerSoundInstance : public SoundInstance {
public:
    MixerSoundInstance(MixerSoundManager& manager, Mixer* mixer, int voice);
    ~MixerSoundInstance() override;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double semitones) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return mVolume; }

    // Sends the volume again after the manager's master volume changed.
    void RefreshVolume();
    int Voice() const { return mVoice; }

private:
    MixerSoundManager& mManager;
    Mixer* mMixer;
    int mVoice;
    bool mReleased = false;
    bool mAutoRelease = false;
    bool mHasPlayed = false;
    int mBasePan = 0;
    int mPan = 0;
    double mBaseVolume = 1.0;
    double mVolume = 1.0;
    int mNativeRate = 44100;
};

} // namespace Vexa
