#pragma once

namespace Vexa {

class SoundManager;
class MusicInterface;

// The sound manager and music interface the application uses on this platform (owned by the caller).
SoundManager* CreateDefaultSoundManager();
MusicInterface* CreateDefaultMusicInterface();

} // namespace Vexa
