#pragma once

namespace Vexa {

// One playing copy of a loaded sound. The base does nothing, so a missing back end is silent.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;
    virtual void Release() {}
    virtual void SetBaseVolume(double) {}
    virtual void SetBasePan(int) {}
    virtual void AdjustPitch(double) {}
    virtual void SetVolume(double) {}
    virtual void SetPan(int) {}
    virtual bool Play(bool /*looping*/, bool /*autoRelease*/) { return false; }
    virtual void Stop() {}
    virtual bool IsPlaying() { return false; }
    virtual bool IsReleased() { return false; }
    virtual double GetVolume() { return 0.0; }
};

} // namespace Vexa
