// Filtered stretching against the per-pixel sums it stands for: random sources, shrinking and
// enlarging spans, clipped destination ranges, every short width, both the plain and the vector
// passes, and whole stretches onto translucent destinations with and without a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "CodePaths.h"
#include "GraphicsTestUtil.h"
#include "framework/graphics/AxisFilter.h"
#include "framework/graphics/Blend.h"
#include "framework/graphics/CpuDispatch.h"
#include "framework/graphics/FilteredRows.h"
#include "framework/graphics/SourcePixels.h"

using namespace Vexa;
using Vexa::Test::MakeImage;
using Vexa::Test::RandomBlendPixels;
using Vexa::Test::PixelAt;
using Vexa::Test::WithEachCodePath;

namespace {

// Destination pixel (i, j) of the two filters straight from the taps: each row's weighted sum
// shifted down by 8, those weighted down the column, then rounded and limited to 255.
uint32_t FilteredPixel(const std::vector<uint32_t>& px, int width, const AxisFilter& fx, const AxisFilter& fy, int i,
                       int j) {
    uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
        uint32_t column = 0;
        for (int ty = 0; ty < fy.mTaps; ++ty) {
            uint32_t row = 0;
            for (int tx = 0; tx < fx.mTaps; ++tx)
                row += fx.Weight(j, tx) * ((px[size_t(fy.Index(i, ty)) * width + fx.Index(j, tx)] >> (8 * c)) & 0xFF);
            column += fy.Weight(i, ty) * (row >> 8);
        }
        pixel |= std::min<uint32_t>(((column >> 16) + 128) >> 8, 255) << (8 * c);
    }
    return pixel;
}

} // namespace

TEST(FilteredRows, BothPassesGiveTheTapSumsOnRandomSpans) {
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        int sw = 1 + int(rng() % 30), sh = 1 + int(rng() % 30);
        auto px = RandomBlendPixels(rng, size_t(sw) * sh);
        auto src = MakeImage(sw, sh, px);
        // Destination widths 1..17 first (every vector tail), then anything up to 70.
        int dw = round < 34 ? 1 + round / 2 : 1 + int(rng() % 70), dh = 1 + int(rng() % 40);
        int sx = int(rng() % sw), sy = int(rng() % sh);
        int spanW = 1 + int(rng() % (sw - sx)), spanH = 1 + int(rng() % (sh - sy));
        int from = int(rng() % dw), to = from + 1 + int(rng() % (dw - from));
        AxisFilter fx = BuildAxis(sx, spanW, dw, from, to, sx, sx + spanW - 1);
        AxisFilter fy = BuildAxis(sy, spanH, dh, 0, dh, sy, sy + spanH - 1);
        for (bool avx2 : {false, true}) {
            if (avx2 && !CpuHasAvx2()) continue;
            SourcePixels pixels(src.get());
            FilteredRows rows(pixels, sx, spanW, fx, fy, avx2);
            for (int i = 0; i < fy.mCount; ++i) {
                const uint32_t* row = rows.Row(i);
                for (int j = 0; j < fx.mCount; ++j)
                    ASSERT_EQ(row[j], FilteredPixel(px, sw, fx, fy, i, j))
                        << "avx2 " << avx2 << " round " << round << " at " << i << "," << j;
            }
        }
    }
}

TEST(StretchBlt, FilteredBlendsTheTapSumsByTheOverRule) {
    // Enlarged and shrunk, clipped on every side, onto translucent pixels, white and coloured, on both code paths.
    WithEachCodePath([](const char* path) {
        std::mt19937 rng(8);
        for (int round = 0; round < 60; ++round) {
            int sw = 2 + int(rng() % 20), sh = 2 + int(rng() % 20), dw = 8 + int(rng() % 40), dh = 8 + int(rng() % 30);
            auto px = RandomBlendPixels(rng, size_t(sw) * sh);
            auto dpx = RandomBlendPixels(rng, size_t(dw) * dh);
            auto src = MakeImage(sw, sh, px);
            auto dst = MakeImage(dw, dh, dpx);
            Rect dest(int(rng() % 10) - 5, int(rng() % 10) - 5, 1 + int(rng() % 60), 1 + int(rng() % 50));
            Rect clip(int(rng() % 6), int(rng() % 6), dw - int(rng() % 8), dh - int(rng() % 8));
            Color c = Color::White();
            if (round % 3 == 0) c = Color(int(rng() % 256), int(rng() % 256), int(rng() % 256), 1 + int(rng() % 255));
            dst->StretchBlt(src.get(), dest, Rect(0, 0, sw, sh), clip, c, 0, false);

            Rect vis = dest.Intersection(clip).Intersection(Rect(0, 0, dw, dh));
            int x0 = vis.mX - dest.mX, y0 = vis.mY - dest.mY;
            AxisFilter fx = BuildAxis(0, sw, dest.mWidth, x0, x0 + vis.mWidth, 0, sw - 1);
            AxisFilter fy = BuildAxis(0, sh, dest.mHeight, y0, y0 + vis.mHeight, 0, sh - 1);
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x) {
                    uint32_t want = dpx[size_t(y) * dw + x];
                    if (vis.Contains(x, y)) {
                        uint32_t s = FilteredPixel(px, sw, fx, fy, y - vis.mY, x - vis.mX), a = s >> 24;
                        if (a != 0) want = c.IsWhite() ? BlendOver(want, s, a) : BlendModulated(want, s, c);
                    }
                    ASSERT_EQ(PixelAt(*dst, x, y), want) << path << " round " << round << " at " << x << "," << y;
                }
        }
    });
}
