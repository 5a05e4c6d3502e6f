/*
 * Checks ChangedRect against a brute-force search over random pictures. It must find the bounding
 * box of pixels that differ between a tightly packed picture and a copy with a wider row pitch. It
 * also checks IsSoftwareRasterizer on sample renderer names.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/platform/ChangedRect.h"

using Vexa::ChangedRect;
using Vexa::PixelSpan;

namespace {

// The bounding box of differing pixels, found one pixel at a time.
PixelSpan Reference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w, int h, int pitchB) {
    int l = w, t = h, r = -1, btm = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a[size_t(y) * w + x] != b[size_t(y) * pitchB + x]) {
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), btm = std::max(btm, y);
            }
    // No difference gives an empty span.
    if (r < 0) return PixelSpan{};
    // Inclusive bounds become sizes: changes at x 3 and 9 give mX 3 and mWidth 7.
    return PixelSpan{l, t, r - l + 1, btm - t + 1};
}

} // namespace

TEST(ChangedRectTest, BoundsEveryChangedPixelAndNothingMore) {
    // A fixed seed keeps every run's trials the same, so a failing trial number can be reproduced.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 300; ++trial) {
        // pitchB adds 0 to 4 padding columns per row of b, which must never count as changes.
        const int w = 1 + int(rng() % 40), h = 1 + int(rng() % 30), pitchB = w + int(rng() % 5);
        std::vector<uint32_t> a(size_t(w) * h), b(size_t(pitchB) * h, 0xDEADBEEF);
        for (auto& p : a) p = rng();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b[size_t(y) * pitchB + x] = a[size_t(y) * w + x];
        // None, one, or a few scattered changes (unchanged rows between changed ones included).
        const int changes = trial % 3 == 0 ? 0 : int(rng() % 4) + 1;
        // The same pixel and bit may be picked twice and flipped back, so a trial may end with no
        // change; the reference decides.
        for (int k = 0; k < changes; ++k) a[rng() % a.size()] ^= 1u << (rng() % 32);
        const PixelSpan got = ChangedRect(a.data(), w, b.data(), pitchB, w, h);
        const PixelSpan want = Reference(a, b, w, h, pitchB);
        ASSERT_EQ(got.mWidth, want.mWidth) << trial;
        // An empty span's position is not compared.
        if (want.mWidth == 0) continue;
        EXPECT_EQ(got.mX, want.mX) << trial;
        EXPECT_EQ(got.mY, want.mY) << trial;
        EXPECT_EQ(got.mHeight, want.mHeight) << trial;
    }
}

TEST(ChangedRectTest, RecognisesProcessorOnlyOpenGL) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    // A null name is expected to give false, like an empty one.
    for (const auto& c : cases) EXPECT_EQ(Vexa::IsSoftwareRasterizer(c.name), c.software) << (c.name ? c.name : "null");
}
