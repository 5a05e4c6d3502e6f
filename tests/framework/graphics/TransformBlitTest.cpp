#include <gtest/gtest.h>

#include <cmath>

#include "GraphicsTestUtil.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageTransform.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

// A 4x4 picture whose pixels all differ (opaque), so geometry mistakes show.
std::unique_ptr<MemoryImage> Numbered(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int i = 0; i < w * h; ++i) px[i] = 0xFF000000u | uint32_t((i + 1) * 0x0B0503);
    return MakeImage(w, h, px);
}

std::unique_ptr<MemoryImage> Screen(int w, int h) {
    auto s = MakeImage(w, h, 0xFF000000u);
    s->SetImageMode(false, false);
    return s;
}

} // namespace

TEST(StretchBlt, FastSamplesNearestAndOnlyWithoutColour) {
    auto src = Numbered(2, 2);
    auto dst = Screen(4, 4);
    dst->StretchBlt(src.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), Color::White(), 0, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The fill rule with alpha 255 keeps 255/256 of the source channel.
            uint32_t s = PixelAt(*src, x / 2, y / 2);
            uint32_t expect = 0xFF000000u | ((((s >> 16) & 0xFF) * 255 >> 8) << 16) | ((((s >> 8) & 0xFF) * 255 >> 8) << 8) |
                              ((s & 0xFF) * 255 >> 8);
            ASSERT_EQ(PixelAt(*dst, x, y), expect) << x << "," << y;
        }
    auto other = Screen(4, 4);
    other->StretchBlt(src.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), Color(255, 0, 0, 255), 0, true);
    EXPECT_EQ(PixelAt(*other, 1, 1), 0xFF000000u);
}

TEST(StretchBlt, FilteredKeepsFlatAreasAndAveragesWhenShrinking) {
    auto flat = MakeImage(5, 3, 0xFF4080C0u);
    auto dst = Screen(16, 16);
    dst->StretchBlt(flat.get(), Rect(1, 1, 13, 7), Rect(0, 0, 5, 3), Rect(0, 0, 16, 16), Color::White(), 0, false);
    uint32_t inside = PixelAt(*dst, 7, 4);
    EXPECT_EQ(inside, 0xFF000000u | ((0x40u * 255 >> 8) << 16) | ((0x80u * 255 >> 8) << 8) | (0xC0u * 255 >> 8));
    EXPECT_EQ(PixelAt(*dst, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(*dst, 14, 4), 0xFF000000u);

    // Two columns, black and white, shrunk to one: the average.
    auto stripes = MakeImage(2, 1, std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu});
    auto one = MakeImage(1, 1, 0u);
    one->StretchBlt(stripes.get(), Rect(0, 0, 1, 1), Rect(0, 0, 2, 1), Rect(0, 0, 1, 1), Color::White(), 0, false);
    EXPECT_EQ(PixelAt(*one, 0, 0) >> 24, 255u);
    EXPECT_NEAR(double(PixelAt(*one, 0, 0) & 0xFF), 127.5, 1.5);

    // Clipping draws only the visible part, the same pixels as the unclipped call.
    auto full = Screen(16, 16), part = Screen(16, 16);
    auto src = Numbered(4, 4);
    full->StretchBlt(src.get(), Rect(2, 2, 11, 9), Rect(0, 0, 4, 4), Rect(0, 0, 16, 16), Color::White(), 0, false);
    part->StretchBlt(src.get(), Rect(2, 2, 11, 9), Rect(0, 0, 4, 4), Rect(5, 4, 4, 3), Color::White(), 0, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool visible = x >= 5 && x < 9 && y >= 4 && y < 7;
            ASSERT_EQ(PixelAt(*part, x, y), visible ? PixelAt(*full, x, y) : 0xFF000000u) << x << "," << y;
        }
}

TEST(BltRotated, HalfPixelPlacementCopiesExactlyAndRotationMovesPixels) {
    auto src = Numbered(4, 4);
    // At a half coordinate pixel centres meet texel centres; the last row and column lack a 2x2 neighbourhood.
    auto dst = Screen(8, 8);
    dst->BltF(src.get(), 2.5f, 1.5f, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White(), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) ASSERT_EQ(PixelAt(*dst, 2 + x, 1 + y), PixelAt(*src, x, y)) << x << "," << y;
    EXPECT_EQ(PixelAt(*dst, 5, 1), 0xFF000000u);
    EXPECT_EQ(PixelAt(*dst, 1, 1), 0xFF000000u);

    // A quarter turn about the picture's centre: the top row ends up in the left column (counter-clockwise).
    auto big = MakeImage(8, 8, 0xFF000000u);
    std::vector<uint32_t> px(64, 0xFF000000u);
    for (int x = 0; x < 8; ++x) px[x] = 0xFFFFFFFFu;  // top row white
    auto bar = MakeImage(8, 8, px);
    auto out = Screen(20, 20);
    out->BltRotated(bar.get(), 6.5f, 6.5f, Rect(0, 0, 8, 8), Rect(0, 0, 20, 20), Color::White(), 0, M_PI / 2, 4, 4);
    // The picture covers pixels 6..13 before turning, and turns in place about its centre.
    int whiteLeft = 0, whiteTop = 0, whiteRight = 0;
    for (int i = 7; i < 13; ++i) {
        whiteLeft += (PixelAt(*out, 6, i) & 0xFF) > 200;
        whiteTop += (PixelAt(*out, i, 6) & 0xFF) > 200;
        whiteRight += (PixelAt(*out, 13, i) & 0xFF) > 200;
    }
    EXPECT_GE(whiteLeft, 5);
    EXPECT_LE(whiteTop, 1);
    EXPECT_EQ(whiteRight, 0);
}

TEST(BltMatrix, IdentityMatchesPlainCopyAndTrianglesCoverWithoutGaps) {
    auto src = Numbered(4, 4);
    auto dst = Screen(10, 10);
    // The centre of the source lands on (x, y); a whole coordinate with an even size is pixel exact.
    dst->BltMatrix(src.get(), 5, 5, Matrix3::Identity(), Rect(0, 0, 10, 10), Color::White(), 0, Rect(0, 0, 4, 4), false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(PixelAt(*dst, 3 + x, 3 + y), PixelAt(*src, x, y)) << x << "," << y;
    EXPECT_EQ(PixelAt(*dst, 2, 3), 0xFF000000u);
    EXPECT_EQ(PixelAt(*dst, 7, 3), 0xFF000000u);

    // A fan of triangles sharing edges fills every pixel of its square exactly once (additive shows doubles).
    auto white = MakeImage(1, 1, 0xFF404040u);
    auto canvas = Screen(12, 12);
    TexturedTriangle tris[4];
    TriVertex c{5.5f, 5.5f, 0.5f, 0.5f};
    TriVertex corners[5] = {{0.5f, 0.5f, 0, 0}, {10.5f, 0.5f, 1, 0}, {10.5f, 10.5f, 1, 1}, {0.5f, 10.5f, 0, 1}, {0.5f, 0.5f, 0, 0}};
    for (int i = 0; i < 4; ++i) tris[i] = TexturedTriangle{{c, corners[i], corners[i + 1]}};
    canvas->BltTriangles(white.get(), tris, 4, Rect(0, 0, 12, 12), Color::White(), DRAWMODE_ADDITIVE, 0, 0, false);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 1 && x <= 10 && y >= 1 && y <= 10;
            ASSERT_EQ(PixelAt(*canvas, x, y), inside ? 0xFF404040u : 0xFF000000u) << x << "," << y;
        }
}

TEST(GraphicsTransform, EachCaseLandsTheCentreOnThePosition) {
    auto src = Numbered(4, 4);
    // Plain: the same pixels as a whole-pixel blit with the centre on (x, y).
    auto a = Screen(12, 12), b = Screen(12, 12);
    Graphics ga(a.get()), gb(b.get());
    ImageTransform plain;
    plain.Translate(1, 2);
    ga.Translate(1, 0);
    ga.DrawImageTransform(src.get(), plain, Rect(0, 0, 4, 4), 4, 3);  // centre at (6, 5)
    gb.DrawImage(src.get(), 4, 3);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 7 && y < 6) {
                ASSERT_EQ(PixelAt(*a, x, y), PixelAt(*b, x, y)) << x << "," << y;
            }

    // Scaled: a stretched draw into the rectangle around the centre.
    ImageTransform scaled;
    scaled.Scale(2, 2);
    auto s = Screen(12, 12);
    Graphics gs(s.get());
    gs.SetFastStretch(true);
    gs.DrawImageTransform(src.get(), scaled, Rect(0, 0, 4, 4), 6, 6);
    EXPECT_NE(PixelAt(*s, 2, 2), 0xFF000000u);
    EXPECT_NE(PixelAt(*s, 9, 9), 0xFF000000u);
    EXPECT_EQ(PixelAt(*s, 1, 1), 0xFF000000u);
    EXPECT_EQ(PixelAt(*s, 10, 10), 0xFF000000u);

    // Rotated by a full turn draws like the plain case (inside the bilinear margin).
    ImageTransform turned;
    turned.Rotate(float(2 * M_PI));
    EXPECT_TRUE(turned.mHaveRot);
    auto r = Screen(12, 12);
    Graphics gr(r.get());
    gr.DrawImageTransform(src.get(), turned, Rect(0, 0, 4, 4), 6, 6);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            uint32_t got = PixelAt(*r, 4 + x, 4 + y), want = PixelAt(*src, x, y);
            for (int sh = 0; sh < 24; sh += 8)
                ASSERT_NEAR(double((got >> sh) & 0xFF), double((want >> sh) & 0xFF), 2.0) << x << "," << y;
        }

    // Scale after rotation only a matrix can show.
    turned.Scale(2, 1);
    EXPECT_TRUE(turned.mComplex);
}
