/*
 * A bit-level stream over a byte vector, with separate read and write positions. mDataBitSize is
 * the highest bit written, or the whole input when the buffer is built from bytes, and reads stop
 * there. Bytes, strings and byte runs are all built on WriteNumBits and ReadNumBits, so they need
 * not start on a byte boundary.
 */
#include "framework/demo/Buffer.h"

#include <algorithm>

namespace Vexa {

Buffer::Buffer(std::vector<uint8_t> bytes) : mData(std::move(bytes)) {
    // Built from bytes, the buffer holds all of them as data, reads from bit 0, and writes append
    // after the end.
    mDataBitSize = mData.size() * 8;
    mWriteBitPos = mDataBitSize;
}

void Buffer::WriteNumBits(uint32_t value, int bits) {
    // Counts are clamped to 0..32, so a negative count writes nothing and 40 writes 32 bits.
    bits = std::clamp(bits, 0, 32);
    for (int i = 0; i < bits; ++i) {
        const size_t byte = mWriteBitPos / 8;
        // The vector grows to double its size, or to the needed byte if that is larger, with
        // zeros. For example, a full 4-byte vector grows to 8 when bit 32 is written.
        if (byte >= mData.size()) mData.resize(std::max<size_t>(byte + 1, mData.size() * 2), 0);
        const uint8_t mask = static_cast<uint8_t>(1u << (mWriteBitPos % 8));
        // Clearing as well as setting keeps the bit right even when the byte already held data.
        if ((value >> i) & 1u) mData[byte] |= mask;
        else mData[byte] &= static_cast<uint8_t>(~mask);
        ++mWriteBitPos;
    }
    // The data size only ever grows; writing never shortens it.
    mDataBitSize = std::max(mDataBitSize, mWriteBitPos);
}

int32_t Buffer::ReadNumBits(int bits, bool isSigned) {
    bits = std::clamp(bits, 0, 32);
    uint32_t value = 0;
    bool lastBit = false;
    int read = 0;
    // The loop ends at the data's end as well as at the count. lastBit is the last bit actually
    // read, so a short read sign-extends from wherever it stopped. For example, bits 1,0,1 read
    // signed give 5, then -3 after extension.
    for (; read < bits && mReadBitPos < mDataBitSize; ++read, ++mReadBitPos) {
        lastBit = (mData[mReadBitPos / 8] >> (mReadBitPos % 8)) & 1u;
        if (lastBit) value |= 1u << read;
    }
    // The read < 32 check avoids shifting by 32, which is undefined; with 32 bits read, the top
    // bit already is the sign.
    if (isSigned && lastBit && read < 32) value |= ~0u << read;
    return static_cast<int32_t>(value);
}

void Buffer::WriteString(const std::string& text) {
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    // Sixteen bits packed least significant first put the low byte first, as ReadString expects.
    WriteNumBits(static_cast<uint32_t>(length), 16);
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), length);
}

std::string Buffer::ReadString() {
    const int low = ReadByte();
    // The high byte is taken as signed, so lengths from 32768 to 65535 read back as an empty
    // string and their bytes are left unread. For example, 40000 is 0x9C40, and 0x9C is -100.
    const int high = static_cast<int8_t>(ReadByte());
    if (high < 0) return std::string();
    // For example, low 0x10 and high 0x01 ask for 272 bytes, which ReadBytes caps at the bytes
    // left.
    const std::vector<uint8_t> bytes = ReadBytes(static_cast<size_t>(high * 256 + low));
    return std::string(bytes.begin(), bytes.end());
}

void Buffer::WriteBytes(const uint8_t* data, size_t count) {
    for (size_t i = 0; i < count; ++i) WriteByte(data[i]);
}

std::vector<uint8_t> Buffer::ReadBytes(size_t count) {
    // Never allocate more than the data can hold, whatever length a file claims.
    count = std::min(count, GetBytesLeft());
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = ReadByte();
    return bytes;
}

std::vector<uint8_t> Buffer::GetBytes() const {
    // Only GetByteSize() bytes are copied, dropping the spare zeros left by doubling.
    std::vector<uint8_t> bytes(mData.begin(), mData.begin() + static_cast<std::ptrdiff_t>(GetByteSize()));
    return bytes;
}

void Buffer::Clear() {
    mData.clear();
    mReadBitPos = mWriteBitPos = mDataBitSize = 0;
}

} // namespace Vexa
