/*
 * Wraps a C stdio file opened for binary reading. Open measures its size once, and ReadAt checks
 * each request against that size before seeking, so fixed-offset readers fail instead of getting
 * short data. Read, Seek and Tell pass straight through to stdio for sequential decoders.
 */
#include "framework/sound/BinaryFile.h"

#include <cstring>

#include "framework/platform/Paths.h"

namespace Vexa {

BinaryFile::~BinaryFile()
{
    if (mFile) {
        std::fclose(mFile);
    }
}

bool BinaryFile::Open(const std::string& path)
{
    // Reopening closes the previous file first, so one object can be used again.
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    mFile = std::fopen(ResolvePath(path).c_str(), "rb");
    if (!mFile) {
        return false;
    }
    if (std::fseek(mFile, 0, SEEK_END) != 0) {
        std::fclose(mFile);
        mFile = nullptr;
        return false;
    }
    const long size = std::ftell(mFile);
    std::rewind(mFile);
    if (size < 0) {  // a folder or something else that is not a plain file
        std::fclose(mFile);
        mFile = nullptr;
        return false;
    }
    mSize = static_cast<uint64_t>(size);
    return true;
}

bool BinaryFile::ReadAt(uint64_t offset, void* buffer, size_t count)
{
    // Written as count > mSize - offset so no sum can overflow: in a 100-byte file, offset 96 with
    // count 8 fails because 8 > 4.
    if (!mFile || offset > mSize || count > mSize - offset) {
        return false;
    }
    if (std::fseek(mFile, static_cast<long>(offset), SEEK_SET) != 0) {
        return false;
    }
    return std::fread(buffer, 1, count, mFile) == count;
}

bool BinaryFile::ReadU16(uint64_t offset, uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadAt(offset, bytes, 2)) {
        return false;
    }
    // Little-endian: bytes 0x34 then 0x12 give 0x1234.
    value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool BinaryFile::ReadU32(uint64_t offset, uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadAt(offset, bytes, 4)) {
        return false;
    }
    value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
            (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

bool BinaryFile::ReadU64(uint64_t offset, uint64_t& value)
{
    uint32_t low = 0, high = 0;
    if (!ReadU32(offset, low) || !ReadU32(offset + 4, high)) {
        return false;
    }
    // The low half comes first in the file, matching the little-endian 32-bit reads.
    value = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}

bool BinaryFile::ReadTag(uint64_t offset, char (&tag)[4]) { return ReadAt(offset, tag, 4); }

size_t BinaryFile::Read(void* buffer, size_t count) { return mFile ? std::fread(buffer, 1, count, mFile) : 0; }

bool BinaryFile::Seek(int64_t offset, int whence) { return mFile && std::fseek(mFile, static_cast<long>(offset), whence) == 0; }

// -1 when no file is open, the same value ftell gives on error.
int64_t BinaryFile::Tell() const { return mFile ? std::ftell(mFile) : -1; }

} // namespace Vexa
