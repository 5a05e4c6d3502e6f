/*
 * Wraps one mixer voice as a sound instance, and a negative voice leaves mMixer null so every call
 * skips the mixer. The volume sent to the voice is the manager's volume times the base volume
 * times the instance volume, and the pan sent is the base pan plus the instance pan. Auto-release
 * is checked lazily: IsReleased marks a finished auto-release instance as released, and the
 * manager then frees its table entry.
 */
#include "framework/sound/MixerSoundInstance.h"

#include "framework/platform/audio/Mixer.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundConversions.h"

namespace Vexa {

MixerSoundInstance::MixerSoundInstance(MixerSoundManager& manager, Mixer* mixer, int voice)
    : mManager(manager), mMixer(voice >= 0 ? mixer : nullptr), mVoice(voice)
{
    if (mMixer) {
        mNativeRate = mMixer->GetFrequency(mVoice);
        RefreshVolume();
    }
}

MixerSoundInstance::~MixerSoundInstance()
{
    if (mMixer) {
        mMixer->DestroyVoice(mVoice);
    }
}

void MixerSoundInstance::Release()
{
    Stop();
    mReleased = true;
}

void MixerSoundInstance::SetBaseVolume(double volume)
{
    mBaseVolume = volume;
    RefreshVolume();
}

void MixerSoundInstance::SetBasePan(int pan)
{
    mBasePan = pan;
    // Sends the current pan again so that the new base reaches the voice.
    SetPan(mPan);
}

void MixerSoundInstance::AdjustPitch(double semitones)
{
    if (mMixer) {
        // The frequency is always computed from the rate read at construction, so successive pitch
        // changes do not add up.
        mMixer->SetFrequency(mVoice, PitchToFrequency(mNativeRate, semitones));
    }
}

void MixerSoundInstance::SetVolume(double volume)
{
    mVolume = volume;
    RefreshVolume();
}

void MixerSoundInstance::RefreshVolume()
{
    if (mMixer) {
        mMixer->SetVolume(mVoice, VolumeToHundredthsDb(mManager.GetVolume() * mBaseVolume * mVolume));
    }
}

void MixerSoundInstance::SetPan(int pan)
{
    mPan = pan;
    if (mMixer) {
        mMixer->SetPan(mVoice, mBasePan + mPan);
    }
}

bool MixerSoundInstance::Play(bool looping, bool autoRelease)
{
    // Stop clears mAutoRelease, so the new flag is set after it.
    Stop();
    mHasPlayed = true;
    mAutoRelease = autoRelease;
    if (!mMixer) {
        return false;
    }
    mMixer->Play(mVoice, looping);
    return true;
}

void MixerSoundInstance::Stop()
{
    if (mMixer) {
        mMixer->Stop(mVoice);
    }
    mAutoRelease = false;
}

bool MixerSoundInstance::IsPlaying() { return mMixer && mMixer->IsPlaying(mVoice); }

bool MixerSoundInstance::IsReleased()
{
    if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying()) {
        Release();
    }
    return mReleased;
}

} // namespace Vexa
