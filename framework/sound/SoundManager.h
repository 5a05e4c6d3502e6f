#pragma once

#include <string>

namespace Vexa {

class SoundInstance;

// Sound effects in numbered slots, played through short-lived instances.
// The base does nothing and answers false / -1 / null, so the program stays silent without a back end.
class SoundManager {
public:
    static constexpr int kMaxSounds = 256;
    static constexpr int kMaxChannels = 32;

    virtual ~SoundManager() = default;
    virtual bool Initialized() { return false; }
    virtual int LoadSound(const std::string& /*fileName*/) { return -1; }
    virtual bool LoadSound(unsigned /*slot*/, const std::string& /*fileName*/) { return false; }
    virtual void ReleaseSound(unsigned /*slot*/) {}
    virtual void SetVolume(double) {}
    virtual bool SetBaseVolume(unsigned /*slot*/, double) { return false; }
    virtual bool SetBasePan(unsigned /*slot*/, int) { return false; }
    virtual SoundInstance* GetSoundInstance(unsigned /*slot*/) { return nullptr; }
    virtual void ReleaseSounds() {}
    virtual void ReleaseChannels() {}
    virtual double GetMasterVolume() { return 0.0; }
    virtual void SetMasterVolume(double) {}
    virtual void Flush() {}
    virtual void SetCooperativeWindow(void* /*window*/, bool /*windowed*/) {}
    virtual void StopAllSounds() {}
};

} // namespace Vexa
