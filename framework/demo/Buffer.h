#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa {

// A growable run of bits, packed least significant first: bit i of a value goes to bit
// (position mod 8) of byte (position div 8). Reads past the end give the bits read so far
// (zeros beyond), so a short or hostile stream can never be read out of bounds.
class Buffer {
public:
    Buffer() = default;
    explicit Buffer(std::vector<uint8_t> bytes);

    void WriteNumBits(uint32_t value, int bits);
    // With isSigned, a value whose top bit read is 1 is sign-extended from that bit.
    int32_t ReadNumBits(int bits, bool isSigned);

    void WriteByte(uint8_t value) { WriteNumBits(value, 8); }
    uint8_t ReadByte() { return static_cast<uint8_t>(ReadNumBits(8, false)); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    bool ReadBoolean() { return ReadByte() != 0; }
    void WriteLong(int32_t value) { WriteNumBits(static_cast<uint32_t>(value), 32); }
    int32_t ReadLong() { return ReadNumBits(32, false); }
    // Length as two bytes (low first), then the bytes; longer strings are cut to 65535.
    void WriteString(const std::string& text);
    // A length whose high byte is negative (taken as signed) gives an empty string.
    std::string ReadString();
    void WriteBytes(const uint8_t* data, size_t count);
    // Reads up to count bytes; stops at the end of the data.
    std::vector<uint8_t> ReadBytes(size_t count);

    bool AtEnd() const { return mReadBitPos >= mDataBitSize; }
    size_t GetBitSize() const { return mDataBitSize; }
    size_t GetByteSize() const { return (mDataBitSize + 7) / 8; }
    size_t GetBytesLeft() const { return AtEnd() ? 0 : (mDataBitSize - mReadBitPos + 7) / 8; }
    const std::vector<uint8_t>& GetData() const { return mData; }
    // The data as bytes, exactly GetByteSize() of them.
    std::vector<uint8_t> GetBytes() const;

    size_t GetReadBitPos() const { return mReadBitPos; }
    void SetReadBitPos(size_t pos) { mReadBitPos = pos; }
    void Clear();

private:
    std::vector<uint8_t> mData;
    size_t mReadBitPos = 0;
    size_t mWriteBitPos = 0;
    size_t mDataBitSize = 0;
};

} // namespace Vexa
