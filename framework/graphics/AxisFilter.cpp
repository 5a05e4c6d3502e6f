/*
 * Builds the per-axis resampling filter that AxisFilter.h describes. Each destination index gets
 * its taps as (source index, weight) pairs. They are gathered index after index into flat lists,
 * with a running start offset per index, then converted to 16-bit fixed point. Last they are
 * transposed into the tap-major layout, with every index padded to the same tap count.
 */
#include "framework/graphics/AxisFilter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vexa {

namespace {

// The taps' weights in fixed point, appended to the lists; what rounding loses or adds goes to the
// biggest tap (the first of equals).
void AddFixedTaps(const std::vector<std::pair<int, double>>& taps, std::vector<int>& index,
                  std::vector<uint32_t>& weight) {
    // Rounding each weight to 1/65536 can leave the sum off by a few units, and the difference
    // goes to the largest tap. For example, three taps of 1/3 each round to 21845, the sum is
    // 65535, and the first tap gets 21846. Because sum is unsigned, an excess wraps, so adding
    // 65536 - sum subtracts it.
    const size_t first = weight.size();
    uint32_t sum = 0;
    size_t largest = first;
    for (auto& [at, w] : taps) {
        uint32_t fw = uint32_t(std::lround(w * 65536.0));
        if (weight.size() > first && fw > weight[largest]) largest = weight.size();
        index.push_back(at);
        weight.push_back(fw);
        sum += fw;
    }
    if (!taps.empty()) weight[largest] += 65536 - sum;
}

} // namespace

// With dstTo <= dstFrom the count is 0, and the result has no taps and empty vectors.
AxisFilter BuildAxis(int srcStart, int srcLen, int dstLen, int dstFrom, int dstTo, int lo, int hi) {
    const double scale = double(srcLen) / double(dstLen);
    const int count = std::max(dstTo - dstFrom, 0);
    // First every index's taps one after another, then laid out tap by tap.
    std::vector<int> start(size_t(count) + 1, 0), index;
    std::vector<uint32_t> weight;
    std::vector<std::pair<int, double>> taps;
    for (int j = dstFrom; j < dstTo; ++j) {
        taps.clear();
        if (srcLen >= dstLen) {
            // When shrinking, destination j covers the source span [j * scale, (j + 1) * scale),
            // and each overlapped pixel is weighted by its overlap divided by scale. For example,
            // 3 to 2 gives scale 1.5, and j = 0 takes pixel 0 at 2/3 and pixel 1 at 1/3.
            double a = j * scale, b = (j + 1) * scale;
            for (int k = int(std::floor(a)); k < int(std::ceil(b)); ++k) {
                double cover = std::min(b, double(k + 1)) - std::max(a, double(k));
                int idx = std::clamp(srcStart + k, lo, hi);
                if (cover > 0) taps.emplace_back(idx, cover / scale);
            }
        } else {
            // When enlarging, the destination centre is mapped into source coordinates and clamped
            // to the span. For example, 2 to 4 gives scale 0.5, and j = 1 gives c = 0.25: pixel 0
            // at 0.75 and pixel 1 at 0.25. With no fraction, only one tap is added.
            double c = std::clamp((j + 0.5) * scale - 0.5, 0.0, double(srcLen - 1));
            int k0 = int(std::floor(c));
            double fr = c - k0;
            int k1 = std::min(k0 + 1, srcLen - 1);
            taps.emplace_back(std::clamp(srcStart + k0, lo, hi), 1.0 - fr);
            if (fr > 0) taps.emplace_back(std::clamp(srcStart + k1, lo, hi), fr);
        }
        AddFixedTaps(taps, index, weight);
        start[size_t(j - dstFrom) + 1] = int(index.size());
    }
    AxisFilter f;
    f.mCount = count;
    for (int j = 0; j < count; ++j) f.mTaps = std::max(f.mTaps, start[j + 1] - start[j]);
    f.mIndex.assign(size_t(f.mTaps) * count, lo);
    f.mWeight.assign(size_t(f.mTaps) * count, 0);
    for (int j = 0; j < count; ++j)
        for (int t = 0; t < f.mTaps; ++t) {
            size_t at = size_t(t) * count + j;
            if (start[j] + t < start[j + 1]) {
                f.mIndex[at] = index[start[j] + t];
                f.mWeight[at] = weight[start[j] + t];
            } else if (start[j] < start[j + 1]) {
                f.mIndex[at] = index[start[j]];
            }
        }
    return f;
}

} // namespace Vexa
