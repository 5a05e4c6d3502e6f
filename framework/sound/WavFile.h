#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/InputLimits.h"
#include "framework/platform/audio/PcmData.h"

namespace Vexa {

class BinaryFile;

// Where the samples of a PCM WAV file are, and how they are laid out.
struct WavLayout {
    int mChannels = 1;  // the defaults hold when the file has no "fmt " chunk
    int mRate = 22050;
    int mBits = 16;
    uint64_t mDataOffset = 0;
    uint64_t mDataBytes = 0;

    int BlockAlign() const { return mChannels * mBits / 8; }
};

// Walks the chunks of a RIFF WAVE file. Fails when it is not one, the format is not PCM with
// 1 or 2 channels of 8 or 16 bits, a chunk runs past the end of the file, there is no sound
// data, or a "dep " chunk names a source whose last-write time differs from the recorded one.
bool ParseWav(BinaryFile& file, WavLayout& layout);

// Reads a whole WAV file into 16-bit samples.
bool ReadWavFile(const std::string& path, PcmData& out);

// Turns raw PCM (8-bit unsigned or 16-bit little-endian) into 16-bit samples.
void AppendPcm(const uint8_t* bytes, size_t count, int bits, std::vector<int16_t>& out);

// A WAV file of the sound: "RIFF", "WAVE", "fmt ", then a "dep " chunk naming the source it was
// decoded from with that file's last-write time (when depPath is given), then "data".
std::vector<uint8_t> EncodeWav(const PcmData& pcm, const std::string* depPath = nullptr, uint64_t depTime = 0);

} // namespace Vexa
