#pragma once

#include <memory>

namespace Vexa {

class Mixer;
struct PcmData;

// The short two-note chime the framework plays to confirm a developer action (debug keys switched,
// tunable values re-read). It is made here rather than loaded, so it needs no file, and it plays
// straight on the mixer at full volume, like a desktop notification, whatever the game's volumes.
class ConfirmationSound {
public:
    ConfirmationSound();
    ~ConfirmationSound();
    ConfirmationSound(const ConfirmationSound&) = delete;
    ConfirmationSound& operator=(const ConfirmationSound&) = delete;

    // Plays it from the start (again, when it still plays). Main thread.
    void Play();

    // The samples: mono 16-bit at 44100 Hz, about 0.15 s.
    static std::shared_ptr<const PcmData> MakeSamples();

private:
    std::shared_ptr<Mixer> mMixer;
    std::shared_ptr<const PcmData> mSamples;
    int mVoice = -1;
};

} // namespace Vexa
