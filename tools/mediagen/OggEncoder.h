#pragma once
// Ogg Vorbis encoding through libvorbisenc. Deterministic: a fixed stream serial number and
// no dated comments.
#include <vector>

#include "tools/mediagen/ImageEncoders.h"

namespace mediagen {

// Interleaved samples in -1..1; channels is 1 or 2.
Bytes encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality, int serial);

}  // namespace mediagen
