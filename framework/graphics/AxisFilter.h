#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa {

// For each destination index along one axis, the source indices it reads and their weights (16-bit
// fixed point, summing to 65536). Every index has the same number of taps; shorter lists are padded
// with weight 0 on their first source index, which changes no sum.
struct AxisFilter {
    int mTaps = 0;   // taps per destination index
    int mCount = 0;  // destination indices
    std::vector<int> mIndex;        // tap t of destination index j at [t * mCount + j]
    std::vector<uint32_t> mWeight;  // same layout

    int Index(int j, int t) const { return mIndex[size_t(t) * mCount + j]; }
    uint32_t Weight(int j, int t) const { return mWeight[size_t(t) * mCount + j]; }
};

// Averages covered source pixels by coverage when shrinking; interpolates linearly between
// neighbouring source pixels when enlarging. srcStart/srcLen: the source span scaled to dstLen;
// dstFrom..dstTo: the destination indices wanted; lo..hi: the source indices that may be read.
AxisFilter BuildAxis(int srcStart, int srcLen, int dstLen, int dstFrom, int dstTo, int lo, int hi);

} // namespace Vexa
