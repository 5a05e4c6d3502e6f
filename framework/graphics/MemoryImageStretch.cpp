#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/Blend.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

namespace {

// For each destination index along one axis, the source indices it reads and their weights
// (16-bit fixed point, summing to 65536).
struct AxisFilter {
    std::vector<int> mFirst, mCount, mOffset;
    std::vector<int> mIndex;
    std::vector<uint32_t> mWeight;

    void Add(int dstIndex, const std::vector<std::pair<int, double>>& taps) {
        (void)dstIndex;
        mFirst.push_back(taps.empty() ? 0 : taps.front().first);
        mCount.push_back(int(taps.size()));
        mOffset.push_back(int(mIndex.size()));
        uint32_t sum = 0;
        size_t largest = mWeight.size();
        for (auto& [index, w] : taps) {
            uint32_t fw = uint32_t(std::lround(w * 65536.0));
            if (mWeight.size() > largest && fw > mWeight[largest]) largest = mWeight.size();
            mIndex.push_back(index);
            mWeight.push_back(fw);
            sum += fw;
        }
        if (!taps.empty()) mWeight[largest] += 65536 - sum;  // rounding goes to the biggest tap
    }
};

// Averages covered source pixels by coverage when shrinking; interpolates linearly when enlarging.
// srcStart/srcLen: the source span; lo..hi: the source indices that may be read.
AxisFilter BuildAxis(int srcStart, int srcLen, int dstLen, int dstFrom, int dstTo, int lo, int hi) {
    AxisFilter f;
    double scale = double(srcLen) / double(dstLen);
    std::vector<std::pair<int, double>> taps;
    for (int j = dstFrom; j < dstTo; ++j) {
        taps.clear();
        if (srcLen >= dstLen) {
            double a = j * scale, b = (j + 1) * scale;
            for (int k = int(std::floor(a)); k < int(std::ceil(b)); ++k) {
                double cover = std::min(b, double(k + 1)) - std::max(a, double(k));
                int idx = std::clamp(srcStart + k, lo, hi);
                if (cover > 0) taps.emplace_back(idx, cover / scale);
            }
        } else {
            double c = std::clamp((j + 0.5) * scale - 0.5, 0.0, double(srcLen - 1));
            int k0 = int(std::floor(c));
            double fr = c - k0;
            int k1 = std::min(k0 + 1, srcLen - 1);
            taps.emplace_back(std::clamp(srcStart + k0, lo, hi), 1.0 - fr);
            if (fr > 0) taps.emplace_back(std::clamp(srcStart + k1, lo, hi), fr);
        }
        f.Add(j, taps);
    }
    return f;
}

} // namespace

void MemoryImage::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                             const Color& color, int /*drawMode*/, bool fast) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this || destRect.IsEmpty() || srcRect.IsEmpty()) return;
    Rect srcBounds = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (srcBounds.IsEmpty()) return;
    Rect vis = destRect.Intersection(clip).Intersection(Rect(0, 0, mWidth, mHeight));
    if (vis.IsEmpty()) return;
    Color c = ClampColor(color);
    uint32_t* dbits = GetBits();
    SourcePixels pixels(src);
    const OverTable& over = GetOverTable();

    if (fast) {
        // Nearest pixel; only drawn without a colour.
        if (!c.IsWhite()) return;
        double stepX = double(srcRect.mWidth) / destRect.mWidth;
        double stepY = double(srcRect.mHeight) / destRect.mHeight;
        for (int py = vis.mY; py < vis.mY + vis.mHeight; ++py) {
            int sy = int(srcRect.mY + (py - destRect.mY) * stepY);
            if (sy < srcBounds.mY || sy >= srcBounds.mY + srcBounds.mHeight) continue;
            uint32_t* d = dbits + size_t(py) * mWidth;
            for (int px = vis.mX; px < vis.mX + vis.mWidth; ++px) {
                int sx = int(srcRect.mX + (px - destRect.mX) * stepX);
                if (sx < srcBounds.mX || sx >= srcBounds.mX + srcBounds.mWidth) continue;
                uint32_t s = pixels.At(sx, sy);
                if (s >> 24) d[px] = BlendOverFast(over, d[px], s, s >> 24);
            }
        }
        BitsChanged();
        return;
    }

    int x0 = vis.mX - destRect.mX, y0 = vis.mY - destRect.mY;
    AxisFilter fx = BuildAxis(srcRect.mX, srcRect.mWidth, destRect.mWidth, x0, x0 + vis.mWidth, srcBounds.mX,
                              srcBounds.mX + srcBounds.mWidth - 1);
    AxisFilter fy = BuildAxis(srcRect.mY, srcRect.mHeight, destRect.mHeight, y0, y0 + vis.mHeight, srcBounds.mY,
                              srcBounds.mY + srcBounds.mHeight - 1);
    int rowLo = srcBounds.mY + srcBounds.mHeight, rowHi = srcBounds.mY - 1;
    for (size_t i = 0; i < fy.mIndex.size(); ++i) {
        rowLo = std::min(rowLo, fy.mIndex[i]);
        rowHi = std::max(rowHi, fy.mIndex[i]);
    }
    int rows = rowHi - rowLo + 1;
    int w = vis.mWidth;
    // Horizontal pass: each needed source row resampled to the visible width, channels kept x256.
    // Weights sum to 65536, so every sum below fits 32 bits.
    std::vector<uint32_t> tmp(size_t(rows) * w * 4);
    const int srcSpanX = srcBounds.mX, srcSpanW = srcBounds.mWidth;
    for (int r = 0; r < rows; ++r) {
        const uint32_t* row = pixels.Row(srcSpanX, rowLo + r, srcSpanW);
        uint32_t* out = tmp.data() + size_t(r) * w * 4;
        for (int j = 0; j < w; ++j) {
            uint32_t a = 0, rr = 0, g = 0, b = 0;
            const int* idx = fx.mIndex.data() + fx.mOffset[j];
            const uint32_t* wt = fx.mWeight.data() + fx.mOffset[j];
            for (int t = 0; t < fx.mCount[j]; ++t) {
                uint32_t p = row[idx[t] - srcSpanX], k = wt[t];
                a += k * (p >> 24);
                rr += k * ((p >> 16) & 0xFF);
                g += k * ((p >> 8) & 0xFF);
                b += k * (p & 0xFF);
            }
            out[j * 4 + 0] = a >> 8;
            out[j * 4 + 1] = rr >> 8;
            out[j * 4 + 2] = g >> 8;
            out[j * 4 + 3] = b >> 8;
        }
    }
    bool white = c.IsWhite();
    std::vector<uint32_t> acc(size_t(w) * 4);
    for (int i = 0; i < vis.mHeight; ++i) {
        std::fill(acc.begin(), acc.end(), 0u);
        for (int t = 0; t < fy.mCount[i]; ++t) {
            const uint32_t* v = tmp.data() + size_t(fy.mIndex[fy.mOffset[i] + t] - rowLo) * w * 4;
            const uint32_t k = fy.mWeight[fy.mOffset[i] + t];
            for (size_t n = 0; n < acc.size(); ++n) acc[n] += k * v[n];
        }
        uint32_t* d = dbits + size_t(vis.mY + i) * mWidth + vis.mX;
        for (int j = 0; j < w; ++j) {
            uint32_t ch[4];
            for (int k = 0; k < 4; ++k) ch[k] = std::min<uint32_t>(((acc[j * 4 + k] >> 16) + 128) >> 8, 255);
            if (ch[0] == 0) continue;
            uint32_t s = (ch[0] << 24) | (ch[1] << 16) | (ch[2] << 8) | ch[3];
            d[j] = white ? BlendOverFast(over, d[j], s, ch[0])
                         : BlendModulatedFast(over, d[j], s, c, uint32_t(c.mAlpha) * ch[0] / 255);
        }
    }
    BitsChanged();
}

} // namespace Vexa
