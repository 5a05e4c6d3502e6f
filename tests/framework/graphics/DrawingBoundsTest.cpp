/*
 * Draws with random parameters onto a 13 x 11 DDImage for 3000 rounds, and after each round checks
 * that the word just past its pixels still holds kBitsSentinel. Each round makes a new Graphics,
 * sets a translation, clip, colour, draw mode and three flags, then runs one of eleven operations
 * chosen by round % 11.
 */
#include <gtest/gtest.h>

#include <random>

#include "GraphicsTestUtil.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"

using namespace Vexa;
using namespace Vexa::Test;

// Every operation with random, often absurd, placements: nothing is written outside the destination
// (the sentinel after the pixels stays, and the sanitizer build sees no stray access).
TEST(DrawingBounds, RandomPlacementsNeverLeaveTheImage) {
    std::mt19937 rng(77);
    // Inclusive at both ends: pick(-3, 8) returns one of 12 values.
    auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
    std::vector<uint32_t> px(7 * 5);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(rng());
    auto src = MakeImage(7, 5, px);
    auto pal = MakeImage(7, 5, std::vector<uint32_t>(35, 0x80FF0000u));
    // Palettize must succeed for its rounds to mean anything; its 35 pixels all share one colour.
    ASSERT_TRUE(pal->Palettize());
    DDImage dst(nullptr, nullptr);
    std::vector<uint32_t> back(13 * 11, 0xFF000000u);
    dst.SetBits(back.data(), 13, 11, true);
    for (int round = 0; round < 3000; ++round) {
        MemoryImage* s = round % 3 ? src.get() : pal.get();
        Rect sr(pick(-3, 8), pick(-3, 6), pick(-2, 12), pick(-2, 9));
        Rect clip(pick(-5, 14), pick(-5, 12), pick(-3, 20), pick(-3, 20));
        // Channels can fall outside 0 to 255, and every fourth round uses plain white instead.
        Color c(pick(0, 300), pick(-5, 255), pick(0, 255), pick(0, 255));
        if (round % 4 == 0) c = Color::White();
        int mode = pick(0, 2);
        int x = pick(-20, 20), y = pick(-20, 20);
        // A new Graphics each round, so translation and clip don't carry over.
        Graphics g(&dst);
        g.Translate(pick(-4, 4), pick(-4, 4));
        g.ClipRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight);
        g.SetColor(c);
        g.SetDrawMode(mode);
        g.SetColorizeImages(round % 2 == 0);
        g.SetFastStretch(round % 5 == 0);
        g.SetLinearBlend(round % 3 == 0);
        switch (round % 11) {
        case 0: g.FillRect(x, y, pick(-3, 30), pick(-3, 30)); break;
        case 1: g.DrawRect(x, y, pick(-3, 30), pick(-3, 30)); break;
        case 2: g.DrawLine(x, y, pick(-40, 40), pick(-40, 40)); break;
        case 3: g.DrawImage(s, x, y, sr); break;
        case 4: g.DrawImageMirror(s, x, y, sr); break;
        case 5: g.DrawImage(s, Rect(x, y, pick(-2, 30), pick(-2, 30)), sr); break;
        case 6: g.DrawImageF(s, float(x) + 0.3f, float(y) - 0.7f, sr); break;
        case 7: g.DrawImageRotated(s, float(x), float(y), pick(0, 628) / 100.0, 3.5f, 2.5f, &sr); break;
        case 8: {
            Matrix3 m = Matrix3::Rotation(float(pick(0, 628)) / 100) * Matrix3::Scale(pick(1, 30) / 10.0f, pick(1, 30) / 10.0f);
            g.DrawImageMatrix(s, m, sr, float(x), float(y));
            break;
        }
        case 9: {
            TexturedTriangle t{{{float(x), float(y), -0.5f, 0}, {float(pick(-30, 30)), float(pick(-30, 30)), 1.5f, 0.2f},
                                {float(pick(-30, 30)), float(pick(-30, 30)), 0.3f, 2.0f}}};
            g.DrawTrianglesTex(s, &t, 1);
            break;
        }
        case 10:
            // StretchBltMirror is called on the image directly with the untranslated clip,
            // skipping Graphics.
            dst.StretchBltMirror(s, Rect(x, y, pick(1, 30), pick(1, 30)), Rect(0, 0, 7, 5), clip, c, mode, round % 2 == 0);
            g.DrawImageBox(Rect(x, y, pick(-2, 30), pick(-2, 30)), s);
            break;
        }
        // Index 143 is one past the 13 x 11 pixels; ASSERT stops at the first round that writes
        // there.
        ASSERT_EQ(dst.GetBits()[13 * 11], kBitsSentinel) << "round " << round;
    }
}
