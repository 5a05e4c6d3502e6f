/*
 * Decodes a Sun/NeXT audio file into 16-bit PCM. A 24-byte big-endian header gives the data
 * offset, size, encoding, rate and channel count, and each is checked before any sample data is
 * read. Every stored sample is then widened to 16 bits according to its encoding. out is left
 * untouched on every failure and is replaced only once the data has been read.
 */
#include "framework/sound/AuFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/sound/BinaryFile.h"
#include "framework/sound/WavFile.h"

namespace Vexa {

namespace {

// These values are the codes found in the header's encoding field.
enum AuEncoding : uint32_t { kMuLaw = 1, kLinear8 = 2, kLinear16 = 3, kALaw = 27 };

uint32_t BigEndian32(const uint8_t* bytes)
{
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

// Expands one companded byte: after inversion, bits 4-6 give the exponent and bits 0-3 the
// mantissa, and a set top bit gives a negative result.
int16_t MuLawToLinear(uint8_t value)
{
    value = static_cast<uint8_t>(~value);
    const int exponent = (value >> 4) & 7;
    const int mantissa = value & 0x0f;
    const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return static_cast<int16_t>((value & 0x80) ? -magnitude : magnitude);
}

// The same field layout once bits are toggled by the xor, but here a set top bit gives a positive
// result.
int16_t ALawToLinear(uint8_t value)
{
    value ^= 0x55;
    const int exponent = (value >> 4) & 7;
    const int mantissa = value & 0x0f;
    int magnitude = (mantissa << 4) + 8;
    if (exponent != 0) {
        magnitude = (magnitude + 0x100) << (exponent - 1);
    }
    return static_cast<int16_t>((value & 0x80) ? magnitude : -magnitude);
}

} // namespace

bool ReadAuFile(const std::string& path, PcmData& out)
{
    BinaryFile file;
    uint8_t header[24];
    if (!file.Open(path) || !file.ReadAt(0, header, sizeof header) || std::memcmp(header, ".snd", 4) != 0) {
        return false;
    }
    const uint32_t offset = BigEndian32(header + 4);
    const uint32_t size = BigEndian32(header + 8);
    const uint32_t encoding = BigEndian32(header + 12);
    const uint32_t rate = BigEndian32(header + 16);
    const uint32_t channels = BigEndian32(header + 20);
    if (offset < sizeof header || offset > file.Size() || (channels != 1 && channels != 2) || rate == 0 || rate > 1000000) {
        return false;
    }
    const uint64_t available = file.Size() - offset;
    uint64_t bytes = size == 0xffffffffu ? available : size;  // all ones: "up to the end of the file"
    if (bytes > available || bytes > Limits::kMaxDecodedSoundBytes) {
        return false;
    }
    const uint64_t sampleBytes = encoding == kLinear16 ? 2 : 1;
    if (encoding != kMuLaw && encoding != kLinear8 && encoding != kLinear16 && encoding != kALaw) {
        return false;
    }
    // Trimmed to whole frames: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000. Data
    // shorter than one frame leaves nothing and fails on the empty check below.
    bytes -= bytes % (sampleBytes * channels);
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    if (raw.empty() || !file.ReadAt(offset, raw.data(), raw.size())) {
        return false;
    }
    out = PcmData{};
    out.mChannels = static_cast<int>(channels);
    out.mRate = static_cast<int>(rate);
    out.mSamples.reserve(raw.size() / sampleBytes);
    for (size_t i = 0; i < raw.size(); i += sampleBytes) {
        switch (encoding) {
        case kMuLaw: out.mSamples.push_back(MuLawToLinear(raw[i])); break;
        case kALaw: out.mSamples.push_back(ALawToLinear(raw[i])); break;
        case kLinear8: out.mSamples.push_back(static_cast<int16_t>(static_cast<int8_t>(raw[i]) * 256)); break;
        // 16-bit data is big-endian, high byte first.
        default: out.mSamples.push_back(static_cast<int16_t>((raw[i] << 8) | raw[i + 1])); break;
        }
    }
    return true;
}

} // namespace Vexa
