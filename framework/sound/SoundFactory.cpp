/*
 * Creates the default sound manager and music interface, each built on the mixer that
 * AcquireDefaultMixer returns.
 */
#include "framework/sound/SoundFactory.h"

#include "framework/platform/audio/DefaultMixer.h"
#include "framework/sound/MixerMusicInterface.h"
#include "framework/sound/MixerSoundManager.h"

namespace Vexa {

SoundManager* CreateDefaultSoundManager() { return new MixerSoundManager(AcquireDefaultMixer()); }
MusicInterface* CreateDefaultMusicInterface() { return new MixerMusicInterface(AcquireDefaultMixer()); }

} // namespace Vexa
