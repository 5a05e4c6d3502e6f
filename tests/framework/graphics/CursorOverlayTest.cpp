#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/graphics/display/CursorOverlay.h"

namespace {

using Vexa::CursorOverlay;

constexpr int kW = 8, kH = 6;

// A frame where every pixel differs, so that a pixel restored to the wrong place shows.
std::vector<uint32_t> Frame() {
    std::vector<uint32_t> f(kW * kH);
    for (int i = 0; i < kW * kH; ++i) f[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x030507);
    return f;
}

// A 3 x 2 cursor: opaque red, transparent, half-transparent white; opaque blue, ..., ...
const std::vector<uint32_t> kCursor = {0xFFFF0000u, 0x00FFFFFFu, 0x80FFFFFFu, 0xFF0000FFu, 0xFF0000FFu, 0x00000000u};

uint32_t HalfWhiteOver(uint32_t d) {
    auto mix = [](uint32_t dc) { return (255 * 128 + dc * 127 + 127) / 255; };
    return 0xFF000000u | (mix((d >> 16) & 0xFF) << 16) | (mix((d >> 8) & 0xFF) << 8) | mix(d & 0xFF);
}

// Drawn at any place, even partly or wholly off the frame, the cursor covers just its own opaque
// pixels, blends the translucent ones, leaves the transparent ones alone, and lifting it off gives
// back the frame exactly.
TEST(CursorOverlay, DrawsClippedAndRestoresTheFrameExactly) {
    const struct {
        int x, y;
    } places[] = {{2, 1}, {-1, -1}, {6, 5}, {-3, 0}, {kW, 0}, {0, kH}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const auto& p : places) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const std::vector<uint32_t> original = Frame();
        std::vector<uint32_t> frame = original;
        CursorOverlay overlay;
        overlay.Draw(frame.data(), kW, kH, kCursor.data(), 3, 2, p.x, p.y);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const long long cx = static_cast<long long>(x) - p.x, cy = static_cast<long long>(y) - p.y;
                const uint32_t before = original[y * kW + x];
                uint32_t want = before;
                if (cx >= 0 && cx < 3 && cy >= 0 && cy < 2) {
                    const uint32_t c = kCursor[cy * 3 + cx];
                    if (c >> 24 == 0xFF) want = c;
                    else if (c >> 24 == 0x80) want = HalfWhiteOver(before);
                }
                EXPECT_EQ(frame[y * kW + x], want) << "pixel " << x << "," << y;
            }
        }
        overlay.Restore(frame.data(), kW);
        EXPECT_EQ(frame, original);
        overlay.Restore(frame.data(), kW);
        EXPECT_EQ(frame, original) << "a second restore changes nothing";
    }
}

} // namespace
