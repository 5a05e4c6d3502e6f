#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Vexa {

// Reads rows of a source image as 32-bit ARGB, through the colour table when it is palettized.
class SourcePixels {
public:
    explicit SourcePixels(MemoryImage* src) : mSrc(src) {
        if (src->IsPalettized()) {
            mTable = src->mColorTable.get();
            mIndices = src->mColorIndices.get();
        } else {
            mBits = src->GetBits();
        }
    }

    // Pixels x..x+count-1 of row y.
    const uint32_t* Row(int x, int y, int count) {
        size_t at = size_t(y) * mSrc->mWidth + x;
        if (mBits) return mBits + at;
        if (mRow.size() < size_t(count)) mRow.resize(count);
        for (int i = 0; i < count; ++i) mRow[i] = mTable[mIndices[at + i]];
        return mRow.data();
    }
    // The pixels themselves, row after row, or null for a palettized image.
    const uint32_t* Bits() const { return mBits; }
    // A palettized image's colour table and its indices, row after row (null otherwise).
    const uint32_t* Table() const { return mTable; }
    const uint8_t* Indices() const { return mIndices; }
    uint32_t At(int x, int y) const {
        size_t at = size_t(y) * mSrc->mWidth + x;
        return mBits ? mBits[at] : mTable[mIndices[at]];
    }

private:
    MemoryImage* mSrc;
    const uint32_t* mBits = nullptr;
    const uint32_t* mTable = nullptr;
    const uint8_t* mIndices = nullptr;
    std::vector<uint32_t> mRow;
};

} // namespace Vexa
