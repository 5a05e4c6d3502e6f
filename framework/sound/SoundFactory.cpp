#include "framework/sound/SoundFactory.h"

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"

namespace Vexa {

// Silent back ends until the mixer lands.
SoundManager* CreateDefaultSoundManager() { return new SoundManager(); }
MusicInterface* CreateDefaultMusicInterface() { return new MusicInterface(); }

} // namespace Vexa
