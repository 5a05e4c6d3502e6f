/*
 * Builds fixtures for the sound tests: a uniquely named temporary directory deleted with its
 * owner, a byte-level 16-bit PCM WAV writer, whole-file byte read and write helpers, and an Ogg
 * encoder that runs sox. MakeWav lays out its header with the little-endian Put helpers at fixed
 * offsets, so tests can overwrite single bytes afterwards to build malformed files.
 */
#include "AudioTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace Vexa::test {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // Names are retried until create_directory reports it made the folder itself, so an existing
    // directory is never taken over.
    std::random_device random;
    for (;;) {
        const fs::path path = fs::temp_directory_path() / ("vexa_sound_" + std::to_string(random()));
        if (fs::create_directory(path)) {
            mPath = path.string();
            break;
        }
    }
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

namespace {

// Least significant byte first: 0x12345678 is written as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

} // namespace

// The header is 44 bytes, with format at offset 20, channels at 22, rate at 24, byte rate at 28,
// block align at 32, bits at 34 and the data length at 40. Four mono samples at 44100 Hz give
// dataBytes 8, RIFF size 44, byte rate 88200 and a 52-byte file.
std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    PutTag(out, "RIFF");
    Put32(out, dataBytes + 36);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t sample : samples) {
        // The unsigned cast keeps the two's complement bit pattern, so -2 is written as FE FF.
        Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // If the file cannot be opened, the iterators compare equal at once and the result is empty.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool MakeOgg(const std::string& wavPath, const std::string& oggPath)
{
    const std::string command = "sox -q '" + wavPath + "' -C 3 '" + oggPath + "' 2>/dev/null";
    // Both a zero exit status and an existing output file are required, so a missing sox gives
    // false.
    return std::system(command.c_str()) == 0 && fs::exists(oggPath);
}

} // namespace Vexa::test
