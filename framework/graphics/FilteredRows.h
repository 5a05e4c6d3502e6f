#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/AxisFilter.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

// Resamples a source area through two axis filters, one destination row at a time: each source row
// is filtered horizontally once and kept while destination rows still read it, then the rows a
// destination row needs are mixed vertically. Per channel: h = (sum of weight x channel) >> 8 along
// the row, v = sum of weight x h down the column, result min(((v >> 16) + 128) >> 8, 255).
class FilteredRows {
public:
    // srcX, srcW: the source columns the horizontal filter may read (its indices are absolute).
    // avx2: eight pixels at a time (only where CpuHasAvx2()); the integers are the same either way.
    FilteredRows(SourcePixels& pixels, int srcX, int srcW, const AxisFilter& fx, const AxisFilter& fy, bool avx2);

    // Destination row i of the vertical filter: fx.mCount ARGB pixels, valid until the next call.
    const uint32_t* Row(int i);

private:
    const uint32_t* Filtered(int sourceRow);

    SourcePixels& mPixels;
    int mSrcX, mSrcW;
    const AxisFilter& mFy;
    bool mAvx2;
    int mTaps, mPad;                      // horizontal taps; destination width rounded up to eight
    bool mTwoTaps = false;                // two horizontal taps everywhere, their weights summing to 65536
    std::vector<int> mNear;               // per eight columns and tap: where eight pixels hold their reads
    std::vector<int> mColumn;             // horizontal tap t of column j at [t * mPad + j], from mSrcX
    std::vector<uint32_t> mWeight;        // same layout; weight 0 in the padding
    int mSlots;                           // filtered source rows kept
    std::vector<int> mSlotRow;            // the source row each slot holds, -1 for none
    std::vector<uint32_t> mFiltered;      // per slot four planes (blue, green, red, alpha) of mPad values
    std::vector<uint32_t> mOut;           // the destination row
    std::vector<const uint32_t*> mRows;   // the filtered rows one destination row mixes
    std::vector<uint32_t> mRowWeight;     // and their weights
};

} // namespace Vexa
