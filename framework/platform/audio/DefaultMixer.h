#pragma once

#include <memory>

#include "framework/platform/audio/Mixer.h"

namespace Vexa {

// The process-wide mixer on the default output device, shared by the sound manager and the
// music back end. Made on first use; goes away with its last user.
std::shared_ptr<Mixer> AcquireDefaultMixer();

} // namespace Vexa
