#pragma once

#include <memory>
#include <string>

#include "framework/platform/audio/PcmData.h"

namespace Vexa {

// Loads the sound named without extension by trying, in order: the decoded copy
// "cached/" + name + ".wav" below the cache folder (relative names only; refused when its source
// has changed since),
// name + ".wav", name + ".ogg", name + ".au". A sound decoded from ".ogg" or ".au" is written
// back as the decoded copy so the next start skips the decoding. Null when nothing loads.
std::shared_ptr<PcmData> LoadSoundFile(const std::string& name);

// Whether a name is relative: longer than 2 characters, not starting with a slash of either
// kind and without a drive colon as second character.
bool IsRelativeSoundName(const std::string& name);

// The decoded copy's path for a relative name: below the user's cache folder, never beside the
// program or its media, which may be read-only once installed.
std::string SoundCachePath(const std::string& name);

} // namespace Vexa
