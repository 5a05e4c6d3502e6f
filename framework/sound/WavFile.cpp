/*
 * Reads and writes RIFF WAVE files of plain PCM. ParseWav walks the chunks from offset 12: it
 * takes the layout from "fmt ", checks each "dep " against its source's current stamp, and keeps
 * the first "data" chunk. ReadWavFile then reads whole blocks of that data and widens them to
 * 16-bit through AppendPcm. EncodeWav always writes 16-bit data and can add the "dep " chunk that
 * lets a cached decode go stale.
 */
#include "framework/sound/WavFile.h"

#include <algorithm>
#include <cstring>

#include "framework/sound/BinaryFile.h"
#include "framework/sound/FileStamp.h"

namespace Vexa {

namespace {

constexpr size_t kMaxDepNameLength = 255;

bool TagIs(const char (&tag)[4], const char* name) { return std::memcmp(tag, name, 4) == 0; }

bool ReadFormat(BinaryFile& file, uint64_t at, uint32_t length, WavLayout& layout)
{
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    // Fields sit at fixed offsets in the chunk: format 0, channels 2, rate 4, block align 12, bits
    // 14. Channel and bit counts are checked later by ParseWav.
    if (length < 16 || !file.ReadU16(at, format) || !file.ReadU16(at + 2, channels) || !file.ReadU32(at + 4, rate) ||
        !file.ReadU16(at + 12, blockAlign) || !file.ReadU16(at + 14, bits)) {
        return false;
    }
    if (format != 1) {
        return false;  // only plain PCM
    }
    layout.mChannels = channels;
    // The rate is capped at one million so it fits an int.
    layout.mRate = static_cast<int>(std::min<uint32_t>(rate, 1000000));
    layout.mBits = bits;
    return true;
}

// A "dep " chunk: 16-bit name length, the source's path, its 64-bit last-write time.
bool DependencyIsCurrent(BinaryFile& file, uint64_t at, uint32_t length)
{
    uint16_t nameLength = 0;
    // The chunk must hold the name and the 8-byte time. A 20-character name needs a length of at
    // least 30, which is what EncodeWav writes.
    if (length < 2 || !file.ReadU16(at, nameLength) || uint64_t(2) + nameLength + 8 > length) {
        return false;
    }
    std::string name(std::min<size_t>(nameLength, kMaxDepNameLength), '\0');
    uint64_t recorded = 0;
    // The name read stops at kMaxDepNameLength characters, but the time is read after the full
    // recorded length.
    if (!file.ReadAt(at + 2, name.data(), name.size()) || !file.ReadU64(at + 2 + nameLength, recorded)) {
        return false;
    }
    return LastWriteStamp(name) == recorded;
}

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    // Little-endian, low byte first: 0x1234 gives 0x34, then 0x12.
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

} // namespace

bool ParseWav(BinaryFile& file, WavLayout& layout)
{
    layout = WavLayout{};
    char tag[4];
    char form[4];
    uint32_t riffLength = 0;
    if (!file.ReadTag(0, tag) || !TagIs(tag, "RIFF") || !file.ReadU32(4, riffLength) || !file.ReadTag(8, form) ||
        !TagIs(form, "WAVE")) {
        return false;
    }
    bool haveData = false;
    uint64_t at = 12;
    // Continues only while a whole 8-byte chunk header fits. A later "fmt " overwrites an earlier
    // one.
    while (at + 8 <= file.Size()) {
        uint32_t length = 0;
        if (!file.ReadTag(at, tag) || !file.ReadU32(at + 4, length)) {
            return false;
        }
        const uint64_t body = at + 8;
        if (TagIs(tag, "fmt ")) {
            if (!ReadFormat(file, body, length, layout)) {
                return false;
            }
        } else if (TagIs(tag, "dep ")) {
            if (!DependencyIsCurrent(file, body, length)) {
                return false;
            }
        } else if (TagIs(tag, "data") && !haveData) {
            // Written as a subtraction so the sum cannot overflow; body never passes Size, because
            // the loop guard holds.
            if (length > file.Size() - body) {
                return false;  // the data runs past the end of the file
            }
            layout.mDataOffset = body;
            layout.mDataBytes = length;
            haveData = true;
        }
        at = body + length;
    }
    if (!haveData || (layout.mChannels != 1 && layout.mChannels != 2) || (layout.mBits != 8 && layout.mBits != 16) ||
        layout.mRate <= 0) {
        return false;
    }
    // At least one whole block is required; stereo 16-bit needs 4 bytes.
    return layout.mDataBytes >= static_cast<uint64_t>(layout.BlockAlign());
}

void AppendPcm(const uint8_t* bytes, size_t count, int bits, std::vector<int16_t>& out)
{
    if (bits == 8) {
        for (size_t i = 0; i < count; ++i) {
            // Unsigned 8-bit becomes signed 16-bit: 0 gives -32768, 128 gives 0, 255 gives 32512.
            out.push_back(static_cast<int16_t>((bytes[i] - 128) * 256));
        }
    } else {
        // An odd trailing byte is ignored. Bytes 0xFF 0xFF give -1 after the cast.
        for (size_t i = 0; i + 1 < count; i += 2) {
            out.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
        }
    }
}

bool ReadWavFile(const std::string& path, PcmData& out)
{
    BinaryFile file;
    WavLayout layout;
    if (!file.Open(path) || !ParseWav(file, layout) || layout.mDataBytes > Limits::kMaxDecodedSoundBytes) {
        return false;
    }
    // Drops a trailing partial block: 10 bytes of stereo 16-bit leave 8.
    const uint64_t usable = layout.mDataBytes - layout.mDataBytes % static_cast<uint64_t>(layout.BlockAlign());
    std::vector<uint8_t> raw(static_cast<size_t>(usable));
    if (!file.ReadAt(layout.mDataOffset, raw.data(), raw.size())) {
        return false;
    }
    out = PcmData{};
    out.mChannels = layout.mChannels;
    out.mRate = layout.mRate;
    out.mSamples.reserve(raw.size() / static_cast<size_t>(layout.mBits / 8));
    AppendPcm(raw.data(), raw.size(), layout.mBits, out.mSamples);
    return true;
}

std::vector<uint8_t> EncodeWav(const PcmData& pcm, const std::string* depPath, uint64_t depTime)
{
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.mSamples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(pcm.mChannels * 2);
    std::vector<uint8_t> out;
    out.reserve(dataBytes + 64 + (depPath ? depPath->size() : 0));
    PutTag(out, "RIFF");
    Put32(out, dataBytes + 36);  // the "dep " chunk is not counted, as readers of plain WAVs expect
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(pcm.mChannels));
    Put32(out, static_cast<uint32_t>(pcm.mRate));
    // Byte rate is rate times block align, e.g. 22050 Hz stereo gives 88200.
    Put32(out, static_cast<uint32_t>(pcm.mRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    if (depPath) {
        const uint32_t nameLength = static_cast<uint32_t>(std::min<size_t>(depPath->size(), 0xffff));
        PutTag(out, "dep ");
        // The 2-byte length, the name (at most 65535 bytes) and the 8-byte time.
        Put32(out, nameLength + 10);
        Put16(out, nameLength);
        out.insert(out.end(), depPath->begin(), depPath->begin() + nameLength);
        // Low 32 bits first, then high, keeping the whole chunk little-endian.
        Put32(out, static_cast<uint32_t>(depTime));
        Put32(out, static_cast<uint32_t>(depTime >> 32));
    }
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t sample : pcm.mSamples) {
        Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

} // namespace Vexa
