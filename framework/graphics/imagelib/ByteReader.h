#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexa::ImageLib {

// Reads little-endian fields from a byte buffer; every read checks the remaining length.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(data ? size : 0) {}

    bool U8(uint8_t& v) {
        if (mPos >= mSize) return false;
        v = mData[mPos++];
        return true;
    }
    bool U16(uint16_t& v) {
        if (mSize - mPos < 2 || mPos > mSize) return false;
        v = uint16_t(mData[mPos] | (mData[mPos + 1] << 8));
        mPos += 2;
        return true;
    }
    bool Skip(size_t n) {
        if (n > mSize - mPos) return false;
        mPos += n;
        return true;
    }
    // Points at the next n bytes and moves past them; null when fewer remain.
    const uint8_t* Take(size_t n) {
        if (n > mSize - mPos) return nullptr;
        const uint8_t* p = mData + mPos;
        mPos += n;
        return p;
    }
    size_t Remaining() const { return mSize - mPos; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

} // namespace Vexa::ImageLib
