#pragma once

#include <string>

#include "framework/platform/audio/PcmData.h"

namespace Vexa {

// Reads a Sun/NeXT ".au" file (magic ".snd"): 8-bit mu-law, 8-bit linear, 16-bit linear or
// 8-bit A-law samples, mono or stereo, into 16-bit PCM.
bool ReadAuFile(const std::string& path, PcmData& out);

} // namespace Vexa
