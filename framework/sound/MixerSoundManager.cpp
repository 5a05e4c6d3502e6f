/*
 * Keeps decoded sounds in fixed slots and hands out instances into a fixed table of owned raw
 * pointers, each instance with its own mixer voice over the slot's shared samples. mService is
 * decided once, from the mixer having a device. Without a device, loads report success without
 * decoding, and instances get voice -1. Volume changes reach every live instance through
 * RefreshVolume, and FreeInstanceSlot deletes instances whose IsReleased reports true.
 */
#include "framework/sound/MixerSoundManager.h"

#include "framework/platform/Clock.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/audio/Mixer.h"
#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/SoundConversions.h"
#include "framework/sound/SoundFileLoader.h"

namespace Vexa {

MixerSoundManager::MixerSoundManager(std::shared_ptr<Mixer> mixer) : mMixer(std::move(mixer))
{
    mService = mMixer && mMixer->HasDevice();
}

MixerSoundManager::~MixerSoundManager()
{
    // Instances are deleted first, and each one destroys its mixer voice; then the slots drop
    // their samples.
    ReleaseChannels();
    ReleaseSounds();
}

int MixerSoundManager::LoadSound(const std::string& fileName)
{
    // A sound already loaded under the same file name returns its existing slot, so repeated loads
    // share one copy.
    for (int slot = 0; slot < kMaxSounds; ++slot) {
        if (mSlots[static_cast<size_t>(slot)].mData && mSlots[static_cast<size_t>(slot)].mName == fileName) {
            return slot;
        }
    }
    // New sounds take the highest free slot. In silent mode no slot ever gets data, so every call
    // returns kMaxSounds - 1.
    for (int slot = kMaxSounds - 1; slot >= 0; --slot) {
        if (!mSlots[static_cast<size_t>(slot)].mData) {
            return LoadSound(static_cast<unsigned>(slot), fileName) ? slot : -1;
        }
    }
    return -1;
}

bool MixerSoundManager::LoadSound(unsigned slot, const std::string& fileName)
{
    if (slot >= kMaxSounds) {
        return false;
    }
    // The old sound is dropped before decoding, so a failed load leaves the slot empty rather than
    // keeping the previous sound.
    ReleaseSound(slot);
    if (!mService) {
        return true;  // silent: nothing to load into
    }
    std::shared_ptr<PcmData> data = LoadSoundFile(fileName);
    if (!data) {
        return false;
    }
    mSlots[slot].mName = fileName;
    mSlots[slot].mData = std::move(data);
    return true;
}

void MixerSoundManager::ReleaseSound(unsigned slot)
{
    if (slot < kMaxSounds) {
        // Instances made from it keep their own reference to the samples.
        mSlots[slot].mData.reset();
        mSlots[slot].mName.clear();
    }
}

void MixerSoundManager::ReleaseSounds()
{
    for (unsigned slot = 0; slot < kMaxSounds; ++slot) {
        ReleaseSound(slot);
    }
}

void MixerSoundManager::ReleaseChannels()
{
    for (MixerSoundInstance*& instance : mInstances) {
        delete instance;
        instance = nullptr;
    }
}

void MixerSoundManager::SetVolume(double volume)
{
    mVolume = volume;
    for (MixerSoundInstance* instance : mInstances) {
        if (instance) {
            instance->RefreshVolume();
        }
    }
}

bool MixerSoundManager::SetBaseVolume(unsigned slot, double volume)
{
    if (slot >= kMaxSounds) {
        return false;
    }
    mSlots[slot].mBaseVolume = volume;
    return true;
}

bool MixerSoundManager::SetBasePan(unsigned slot, int pan)
{
    if (slot >= kMaxSounds) {
        return false;
    }
    mSlots[slot].mBasePan = pan;
    return true;
}

int MixerSoundManager::FreeInstanceSlot()
{
    // Finished instances are swept at most once a second; a full table reuses one at once.
    const uint32_t now = TickCount();
    // Unsigned subtraction keeps the test right across a wrap of the tick counter: mLastSweep
    // 0xFFFFFF00 and now 0x2E8 give 1000.
    if (now - mLastSweep >= 1000) {
        mLastSweep = now;
        for (MixerSoundInstance*& instance : mInstances) {
            if (instance && instance->IsReleased()) {
                delete instance;
                instance = nullptr;
            }
        }
    }
    for (size_t index = 0; index < mInstances.size(); ++index) {
        if (!mInstances[index]) {
            return static_cast<int>(index);
        }
    }
    // This loop is reached only when every entry is non-null. The first released instance is
    // deleted and its index is reused.
    for (size_t index = 0; index < mInstances.size(); ++index) {
        if (mInstances[index]->IsReleased()) {
            delete mInstances[index];
            mInstances[index] = nullptr;
            return static_cast<int>(index);
        }
    }
    return -1;
}

SoundInstance* MixerSoundManager::GetSoundInstance(unsigned slot)
{
    if (slot >= kMaxSounds) {
        return nullptr;
    }
    if (mMixer) {
        mMixer->Service();
    }
    const int free = FreeInstanceSlot();
    if (free < 0) {
        return nullptr;
    }
    int voice = -1;
    if (mService) {
        // With a device, an empty slot gives no instance; in silent mode an instance is made even
        // for an empty slot.
        if (!mSlots[slot].mData) {
            return nullptr;
        }
        voice = mMixer->CreateVoice(mSlots[slot].mData);
        if (voice < 0) {
            // Every mixer voice is taken: say so, and hand out an instance that plays nothing.
            PlatformMessageBox("DSERR_ALLOCATED", "Hey", MB_OK);
        }
    }
    auto* instance = new MixerSoundInstance(*this, mMixer.get(), voice);
    // The slot's base pan and volume are copied in here, so later changes to the slot only affect
    // instances made afterwards.
    instance->SetBasePan(mSlots[slot].mBasePan);
    instance->SetBaseVolume(mSlots[slot].mBaseVolume);
    mInstances[static_cast<size_t>(free)] = instance;
    return instance;
}

double MixerSoundManager::GetMasterVolume()
{
    // No operating-system mixer is reachable: the mixer's output gain stands in for it.
    return mMixer ? SystemVolumeToDouble(SystemVolumeFromDouble(mMixer->GetOutputGain())) : 0.0;
}

void MixerSoundManager::SetMasterVolume(double volume)
{
    if (mMixer) {
        mMixer->SetOutputGain(SystemVolumeToDouble(SystemVolumeFromDouble(volume)));
    }
}

void MixerSoundManager::StopAllSounds()
{
    for (MixerSoundInstance* instance : mInstances) {
        // mAutoRelease stays set, so a later sweep's IsReleased sees the stopped voice and frees
        // the entry.
        if (instance && instance->Voice() >= 0) {
            // The mixer voice directly: stopping through the instance would clear auto-release.
            mMixer->Stop(instance->Voice());
        }
    }
}

int MixerSoundManager::LiveInstances() const
{
    int count = 0;
    for (const MixerSoundInstance* instance : mInstances) {
        count += instance != nullptr;
    }
    return count;
}

} // namespace Vexa
