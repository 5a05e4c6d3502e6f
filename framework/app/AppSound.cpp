/*
 * Plays sounds by id through the sound manager and holds the music and effects volumes. Muting is
 * a pair of counters: the stored volumes keep their values, but while mMuteCount is positive a
 * volume of 0 is sent to the devices, and Mute and Unmute reapply both volumes after changing the
 * counts.
 */
#include "framework/app/VexaAppBase.h"

#include "framework/platform/DebugOutput.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"

namespace Vexa {

void VexaAppBase::PlaySoundPanned(int id, int pan) {
    // A negative id, a missing sound manager or an id with no loaded instance plays nothing; the
    // pan is set before Play so the sound starts already panned.
    if (!mSoundManager || id < 0) return;
    SoundInstance* instance = mSoundManager->GetSoundInstance(static_cast<unsigned>(id));
    if (!instance) return;
    instance->SetPan(pan);
    instance->Play(false, true);
}

void VexaAppBase::PlaySoundById(int id) {
    if (!mSoundManager || id < 0) return;
    SoundInstance* instance = mSoundManager->GetSoundInstance(static_cast<unsigned>(id));
    DebugOutputF("Sound %d%s\n", id, instance ? "" : " (not loaded)");
    if (instance) instance->Play(false, true);
}

void VexaAppBase::StopAllSounds() {
    if (mSoundManager) mSoundManager->StopAllSounds();
}

// Goes to the manager's master volume and ignores the mute count, unlike SetSfxVolume.
void VexaAppBase::SetMasterSfxVolume(double v) {
    mSfxVolume = v;
    if (mSoundManager) mSoundManager->SetMasterVolume(v);
}

void VexaAppBase::SetMusicVolume(double v) {
    mMusicVolume = v;
    if (mMusicInterface) mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : v);
}

void VexaAppBase::SetSfxVolume(double v) {
    mSfxVolume = v;
    if (mSoundManager) mSoundManager->SetVolume(mMuteCount > 0 ? 0.0 : v);
}

// Mutes by the user and by focus loss are counted apart, so regaining focus lifts only its own.
void VexaAppBase::Mute(bool automatic) {
    ++mMuteCount;
    if (automatic) ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void VexaAppBase::Unmute(bool automatic) {
    // With the count already at zero, the volumes are only reapplied, so extra Unmute calls do no
    // harm.
    if (mMuteCount > 0) {
        if (automatic) {
            // Only a mute that focus loss applied can be lifted by regaining focus.
            if (mAutoMuteCount <= 0) return;
            --mAutoMuteCount;
        }
        --mMuteCount;
    }
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

} // namespace Vexa
