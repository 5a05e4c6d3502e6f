// The hand-written vector rows against the per-pixel rules they replace: every alpha pair, random
// colours, every short width (vector tails), and whole blits with random clipping.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "CodePaths.h"
#include "GraphicsTestUtil.h"
#include "framework/graphics/AdditiveRows.h"
#include "framework/graphics/Blend.h"
#include "framework/graphics/CpuDispatch.h"
#include "framework/graphics/ModulatedRow.h"
#include "framework/graphics/OverRow.h"
#include "framework/graphics/PixelPainter.h"

using namespace Vexa;
using Vexa::Test::MakeImage;
using Vexa::Test::RandomBlendPixels;
using Vexa::Test::WithEachCodePath;

TEST(FastRows, OverGivesTheRuleForEveryAlphaPair) {
    if (!CpuHasAvx2()) GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(7);
    // Laid out both ways round, so that runs of eight share either the source alpha (all transparent,
    // all opaque) or the destination alpha (all opaque below).
    for (bool sourceMajor : {true, false}) {
        std::vector<uint32_t> s(65536), d(65536);
        for (uint32_t sa = 0; sa < 256; ++sa)
            for (uint32_t da = 0; da < 256; ++da) {
                size_t at = sourceMajor ? sa * 256 + da : da * 256 + sa;
                s[at] = (sa << 24) | (rng() & 0xFFFFFF);
                d[at] = (da << 24) | (rng() & 0xFFFFFF);
            }
        // Extreme colours too: every channel 0 or 255 on one side.
        for (size_t i = 0; i < s.size(); i += 5) s[i] |= 0x00FFFFFFu;
        for (size_t i = 0; i < s.size(); i += 7) d[i] &= 0xFF000000u;
        std::vector<uint32_t> out = d;
        OverRowAvx2(out.data(), s.data(), int(out.size()));
        for (size_t i = 0; i < out.size(); ++i) {
            uint32_t sa = s[i] >> 24, want = sa ? BlendOver(d[i], s[i], sa) : d[i];
            ASSERT_EQ(out[i], want) << "sa " << sa << " da " << (d[i] >> 24);
        }
    }
}

TEST(FastRows, EveryRowRuleMatchesItsPixelRuleAtEveryShortWidth) {
    if (!CpuHasAvx2()) GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(11);
    // Each row against the per-pixel rule it stands for (the modulated row only over opaque pixels).
    struct Case {
        const char* mName;
        bool mOpaqueBelow;
        void (*mRow)(uint32_t*, const uint32_t*, int, const Color&);
        uint32_t (*mPixel)(uint32_t, uint32_t, const Color&);
    };
    const Case cases[] = {
        {"over", false, [](uint32_t* d, const uint32_t* s, int n, const Color&) { OverRowAvx2(d, s, n); },
         [](uint32_t d, uint32_t s, const Color&) { return s >> 24 ? BlendOver(d, s, s >> 24) : d; }},
        {"add", false, [](uint32_t* d, const uint32_t* s, int n, const Color&) { AddRowAvx2(d, s, n); },
         [](uint32_t d, uint32_t s, const Color&) { return AddPixel(d, s, false); }},
        {"add alpha", false, [](uint32_t* d, const uint32_t* s, int n, const Color&) { AddAlphaRowAvx2(d, s, n); },
         [](uint32_t d, uint32_t s, const Color&) { return AddPixel(d, s, true); }},
        {"add coloured", false,
         [](uint32_t* d, const uint32_t* s, int n, const Color& c) { AddColoredRowAvx2(d, s, n, AddColor(c)); },
         [](uint32_t d, uint32_t s, const Color& c) { return AddPixelColored(d, s, AddColor(c)); }},
        {"modulated", true, ModulatedOntoOpaqueRowAvx2,
         [](uint32_t d, uint32_t s, const Color& c) { return BlendModulated(d, s, c); }},
    };
    for (int round = 0; round < 300; ++round) {
        int n = round < 18 * 4 ? round / 4 : int(rng() % 100);
        int offset = int(rng() % 8);  // unaligned starts
        std::vector<uint32_t> s = RandomBlendPixels(rng, size_t(n + offset)), d = RandomBlendPixels(rng, size_t(n + offset));
        Color c(int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 256));
        for (const Case& one : cases) {
            std::vector<uint32_t> below = d;
            if (one.mOpaqueBelow)
                for (uint32_t& p : below) p |= 0xFF000000u;
            std::vector<uint32_t> out = below;
            one.mRow(out.data() + offset, s.data() + offset, n, c);
            for (int i = 0; i < n + offset; ++i) {
                uint32_t want = i < offset ? below[i] : one.mPixel(below[i], s[i], c);
                ASSERT_EQ(out[i], want) << one.mName << " n " << n << " at " << i;
            }
        }
    }
}

TEST(FastRows, ClippedBlitsMatchThePixelRule) {
    // Sources with transparent and black runs, destinations with and without alpha, partly off the
    // destination; every pixel compared with the painter's per-pixel rule, on both code paths.
    WithEachCodePath([](const char* path) {
        std::mt19937 rng(3);
        const Color colours[] = {Color::White(), Color(250, 120, 3, 200), Color(40, 255, 255, 255)};
        for (int round = 0; round < 60; ++round) {
            int sw = 1 + int(rng() % 40), sh = 1 + int(rng() % 6), dw = 1 + int(rng() % 50), dh = 1 + int(rng() % 8);
            std::vector<uint32_t> spx = RandomBlendPixels(rng, size_t(sw) * sh);
            for (size_t i = 0; i < spx.size(); ++i)
                if ((i / 5) % 3 == 0) spx[i] = (i / 15) % 2 ? 0u : spx[i] & 0xFF000000u;  // runs of nothing or black
            std::vector<uint32_t> dpx = RandomBlendPixels(rng, size_t(dw) * dh);
            if (round % 4 == 0)
                for (uint32_t& p : dpx) p |= 0xFF000000u;
            auto src = MakeImage(sw, sh, spx);
            auto dst = MakeImage(dw, dh, dpx);
            int x = int(rng() % 60) - 20, y = int(rng() % 12) - 4;
            Rect sr(int(rng() % sw), 0, sw, sh);
            const Color& c = colours[rng() % 3];
            int mode = round % 2 ? DRAWMODE_ADDITIVE : DRAWMODE_NORMAL;
            PixelPainter painter(dst.get(), c, mode, true);
            std::vector<uint32_t> want = dpx;
            for (int row = 0; row < sr.mHeight; ++row)
                for (int col = 0; col < sw - sr.mX; ++col) {
                    int dx = x + col, dy = y + row;
                    if (dx < 0 || dy < 0 || dx >= dw || dy >= dh) continue;
                    painter.Put(&want[size_t(dy) * dw + dx], spx[size_t(row) * sw + sr.mX + col]);
                }
            dst->Blt(src.get(), x, y, sr, c, mode);
            for (size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(dst->GetBits()[i], want[i]) << path << " round " << round << " at " << i;
        }
    });
}

TEST(FastRows, AdditiveSkipsBlackPremultipliedPixelsOfASourceForcedOpaque) {
    // A source forced to claim no alpha is added unweighted, but its alpha-0 pixels are black once
    // premultiplied and add nothing, however short their runs.
    std::vector<uint32_t> spx(40);
    for (int i = 0; i < 40; ++i) spx[i] = (i / 3) % 2 ? 0x00804020u : 0xFF102030u + uint32_t(i);
    auto src = MakeImage(40, 1, spx);
    src->SetImageMode(false, false);
    WithEachCodePath([&](const char* path) {
        auto dst = MakeImage(40, 1, 0xFF101010u);
        dst->Blt(src.get(), 0, 0, Rect(0, 0, 40, 1), Color::White(), DRAWMODE_ADDITIVE);
        for (int i = 0; i < 40; ++i) {
            uint32_t want = (spx[i] >> 24) ? AddPixel(0xFF101010u, spx[i], false) : 0xFF101010u;
            ASSERT_EQ(dst->GetBits()[i], want) << path << " at " << i;
        }
    });
}

TEST(FastRows, ModulatedRowsTakeTheOpaqueShortcutOnlyWhenEveryPixelIsOpaque) {
    // One translucent destination pixel anywhere in the row, in a vector group or in the tail, must
    // send the whole row through the general rule.
    WithEachCodePath([](const char* path) {
        std::mt19937 rng(11);
        const Color c(200, 90, 250, 180);
        for (int n = 1; n <= 20; ++n)
            for (int k = -1; k < n; ++k) {
                std::vector<uint32_t> s = RandomBlendPixels(rng, size_t(n));
                std::vector<uint32_t> d(static_cast<size_t>(n));
                for (uint32_t& p : d) p = rng() | 0xFF000000u;
                if (k >= 0) d[size_t(k)] = (d[size_t(k)] & 0xFFFFFF) | 0x40000000u;
                auto dst = MakeImage(n, 1, d);
                PixelPainter painter(dst.get(), c, DRAWMODE_NORMAL, true);
                std::vector<uint32_t> want = d;
                for (int i = 0; i < n; ++i) painter.Put(&want[size_t(i)], s[size_t(i)]);
                painter.PutRow(d.data(), s.data(), n);
                ASSERT_EQ(d, want) << path << " width " << n << " translucent at " << k;
            }
    });
}
