/*
 * Hands out one mixer for the whole process on the SDL output device, held here only weakly, so a
 * fresh one is made once all earlier users let go.
 */
#include "framework/platform/audio/DefaultMixer.h"

#include <mutex>

namespace Vexa {

std::shared_ptr<Mixer> AcquireDefaultMixer()
{
    static std::mutex guard;
    static std::weak_ptr<Mixer> current;
    std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<Mixer> mixer = current.lock();
    if (!mixer) {
        mixer = std::make_shared<Mixer>(CreateSdlAudioDevice());
        current = mixer;
    }
    return mixer;
}

} // namespace Vexa
