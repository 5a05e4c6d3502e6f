#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Vexa {

// A read-only file with bounded reads: nothing is ever read past its end, and every read says
// whether it got all it asked for. Paths go through the platform's path resolver.
class BinaryFile {
public:
    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return mFile != nullptr; }
    uint64_t Size() const { return mSize; }

    bool ReadAt(uint64_t offset, void* buffer, size_t count);
    bool ReadU16(uint64_t offset, uint16_t& value);  // little-endian
    bool ReadU32(uint64_t offset, uint32_t& value);
    bool ReadU64(uint64_t offset, uint64_t& value);
    bool ReadTag(uint64_t offset, char (&tag)[4]);

    // Sequential access for stream decoders (the Ogg callbacks).
    size_t Read(void* buffer, size_t count);
    bool Seek(int64_t offset, int whence);
    int64_t Tell() const;

private:
    std::FILE* mFile = nullptr;
    uint64_t mSize = 0;
};

} // namespace Vexa
