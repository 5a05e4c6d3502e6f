#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/platform/audio/PcmData.h"
#include "framework/sound/SoundManager.h"

namespace Vexa {

class Mixer;
class MixerSoundInstance;

// Sound effects on our software mixer: 256 slots of decoded sounds, up to 32 live instances.
// Without an audio device it stays silent: loads succeed without loading, instances play nothing.
class MixerSoundManager : public SoundManager {
public:
    explicit MixerSoundManager(std::shared_ptr<Mixer> mixer);
    ~MixerSoundManager() override;

    bool Initialized() override { return mService; }
    int LoadSound(const std::string& fileName) override;
    bool LoadSound(unsigned slot, const std::string& fileName) override;
    void ReleaseSound(unsigned slot) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned slot, double volume) override;
    bool SetBasePan(unsigned slot, int pan) override;
    SoundInstance* GetSoundInstance(unsigned slot) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void Flush() override {}
    void SetCooperativeWindow(void* /*window*/, bool /*windowed*/) override {}  // the mixer needs no window
    void StopAllSounds() override;

    double GetVolume() const { return mVolume; }
    int LiveInstances() const;
    bool IsLoaded(unsigned slot) const { return slot < kMaxSounds && mSlots[slot].mData != nullptr; }

private:
    struct Slot {
        std::shared_ptr<const PcmData> mData;
        std::string mName;
        double mBaseVolume = 1.0;
        int mBasePan = 0;
    };
    int FreeInstanceSlot();

    std::shared_ptr<Mixer> mMixer;
    bool mService = false;
    std::array<Slot, kMaxSounds> mSlots{};
    std::array<MixerSoundInstance*, kMaxChannels> mInstances{};
    double mVolume = 1.0;
    uint32_t mLastSweep = 0;
};

} // namespace Vexa
