/*
 * Exercises MemoryImage drawing and storage: fills, the forms its pixels can take (set, created,
 * purged, palettized), the run-length tables cached from its pixels, normal and additive blits,
 * mirrored draws, lines, and the blend helpers behind them. Each test builds images with MakeImage
 * and reads them back with PixelAt. Results are checked against hand-worked numbers or against the
 * per-pixel rules (BlendOver, BlendModulated, BlendOntoOpaque, kSaturationTable), so the table,
 * run and row paths must match those rules exactly. Several tests read the word after the last
 * pixel and expect kBitsSentinel, so no write may run past the image.
 */
#include <gtest/gtest.h>

#include "GraphicsTestUtil.h"
#include "framework/graphics/Blend.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

// Channel pickers for a packed ARGB word: alpha is the top byte, red the byte below it.
uint32_t A(uint32_t p) { return p >> 24; }
uint32_t R(uint32_t p) { return (p >> 16) & 0xFF; }

} // namespace

TEST(MemoryImageFill, BlendsOverTransparentBlackAndOverwritesWhenOpaque) {
    // Starts fully transparent black, so the fill's alpha becomes the new alpha.
    auto img = MakeImage(4, 4, 0u);
    img->FillRect(Rect(0, 0, 2, 2), Color(255, 0, 0, 128), DRAWMODE_NORMAL);
    // New alpha 128, weight 255, red 255 * 255 >> 8.
    EXPECT_EQ(PixelAt(*img, 0, 0), 0x80FE0000u);
    // Pixel (2,2) lies outside the 2x2 rect and must stay untouched.
    EXPECT_EQ(PixelAt(*img, 2, 2), 0u);

    auto half = MakeImage(2, 1, 0x40102030u);
    // Additive mode with an opaque colour still overwrites the whole pixel, old alpha 0x40
    // included.
    half->FillRect(Rect(0, 0, 2, 1), Color(1, 2, 3, 255), DRAWMODE_ADDITIVE);
    EXPECT_EQ(PixelAt(*half, 1, 0), 0xFF010203u) << "an opaque fill replaces alpha too, whatever the mode";

    // Blending onto a half-transparent pixel: na = 64 + 191 * 100 / 255 = 138, w = 100 * 255 / 138 = 184.
    auto over = MakeImage(1, 1, 0x40FF0000u);
    over->FillRect(Rect(0, 0, 1, 1), Color(0, 0, 255, 100), DRAWMODE_NORMAL);
    uint32_t p = PixelAt(*over, 0, 0);
    EXPECT_EQ(A(p), 138u);
    // Red is the old colour weighted by 256 - w: 255 * 72 >> 8 = 71; blue below is the new colour
    // weighted by w: 255 * 184 >> 8 = 183.
    EXPECT_EQ(R(p), (255u * (256 - 184)) >> 8);
    EXPECT_EQ(p & 0xFF, (255u * 184) >> 8);
}

TEST(MemoryImageFill, ClipsToTheImageAndIgnoresAlphaZero) {
    auto img = MakeImage(3, 3, 0xFF000000u);
    // The rect starts at x = -5 and is 100 wide, so only columns 0 to 2 of row 1 are filled.
    img->FillRect(Rect(-5, 1, 100, 1), Color(9, 9, 9, 255), DRAWMODE_NORMAL);
    // A fill with alpha 0 must leave every pixel as it was.
    img->FillRect(Rect(0, 0, 3, 3), Color(255, 255, 255, 0), DRAWMODE_NORMAL);
    EXPECT_EQ(PixelAt(*img, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(*img, 2, 1), 0xFF090909u);
    // Index 9 is one past the 3x3 pixels.
    EXPECT_EQ(img->GetBits()[9], kBitsSentinel);
}

TEST(MemoryImageForms, SetBitsCreateAndSentinel) {
    MemoryImage img(nullptr);
    std::vector<uint32_t> px = {0xFF000000u, 0x00000000u, 0x80FFFFFFu};
    // The three pixels hold one transparent and one half-alpha value, so both flags are set; the
    // second call takes only the first, opaque pixel and clears both.
    img.SetBits(px.data(), 3, 1, true);
    EXPECT_EQ(img.GetBits()[3], kBitsSentinel);
    EXPECT_TRUE(img.mHasTrans);
    EXPECT_TRUE(img.mHasAlpha);
    img.SetBits(px.data(), 1, 1, true);
    EXPECT_EQ(img.GetBits()[1], kBitsSentinel);
    EXPECT_FALSE(img.mHasTrans);
    EXPECT_FALSE(img.mHasAlpha);

    img.Create(5, 2);
    // Right after Create no bits exist yet, but GetBits then gives zeroed pixels with the sentinel
    // at index 10 = 5 * 2.
    EXPECT_FALSE(img.HasBits());
    uint32_t* bits = img.GetBits();
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[10], kBitsSentinel);

    // Forced mode keeps the caller's flags through pixel changes.
    img.SetImageMode(false, false);
    img.FillRect(Rect(0, 0, 1, 1), Color(1, 1, 1, 100), DRAWMODE_NORMAL);
    // The fill left alpha 100 in pixel 0, yet the forced flag survives the commit.
    img.CommitBits();
    EXPECT_FALSE(img.mHasAlpha);
}

TEST(MemoryImageForms, PurgedBitsComeBackFromNativeData) {
    std::vector<uint32_t> px = {0xFF102030u, 0x00000000u, 0x80FF8040u, 0xFFFFFFFFu};
    auto img = MakeImage(2, 2, px);
    // With mPurgeBits set, Purge drops the 32-bit pixels and keeps only the native form, from
    // which GetBits rebuilds them.
    img->mPurgeBits = true;
    EXPECT_TRUE(img->Purge());
    EXPECT_FALSE(img->HasBits());
    EXPECT_TRUE(img->HasNativeAlphaData());
    uint32_t* back = img->GetBits();
    EXPECT_EQ(back[0], px[0]);
    EXPECT_EQ(back[1], px[1]);
    EXPECT_EQ(back[3], px[3]);
    // Premultiplying by 129/256 and dividing again loses at most one step.
    EXPECT_EQ(A(back[2]), 0x80u);
    EXPECT_NEAR(double(R(back[2])), 255.0, 2.0);
    // The rebuilt buffer also ends in the sentinel after its four pixels.
    EXPECT_EQ(back[4], kBitsSentinel);
}

TEST(MemoryImageForms, NativeConversionPremultipliesIntoTheFormat) {
    PixelFormat f32 = PixelFormat::ARGB8888();
    // Premultiplying uses alpha + 1: red 255 * 129 >> 8 = 128, so the native word is 0x80800000.
    EXPECT_EQ(f32.ToNative(0x80FF0000u), 0x80000000u | ((255u * 129 >> 8) << 16));
    PixelFormat f16 = PixelFormat::RGB565();
    EXPECT_EQ(f16.mGreenShift, 5);
    EXPECT_EQ(f16.mGreenBits, 6);
    // Opaque white sets all 16 low bits, 0xFFFF, with 0xFF in the top byte.
    EXPECT_EQ(f16.ToNative(0xFFFFFFFFu), 0xFF00FFFFu);
}

TEST(MemoryImagePalettize, ExactAt256ColoursFailsAt257) {
    std::vector<uint32_t> px(256 * 2);
    // Row 1 repeats row 0, so the 512 pixels hold exactly 256 distinct opaque greys.
    for (int i = 0; i < 256; ++i) px[i] = px[256 + i] = 0xFF000000u | uint32_t(255 - i) * 0x010101u;
    auto img = MakeImage(256, 2, px);
    ASSERT_TRUE(img->Palettize());
    EXPECT_TRUE(img->IsPalettized());
    EXPECT_FALSE(img->HasBits());
    // Indices follow the order of first appearance.
    EXPECT_EQ(img->mColorIndices[0], 0);
    EXPECT_EQ(img->mColorIndices[256 + 5], 5);
    EXPECT_EQ(img->mColorTable[3], px[3]);
    uint32_t* back = img->GetBits();
    EXPECT_EQ(std::vector<uint32_t>(back, back + px.size()), px);
    // Reading the bits back turns the image out of its palettized form.
    EXPECT_FALSE(img->IsPalettized());

    px[511] = 0x12345678u;  // the 257th colour
    auto big = MakeImage(256, 2, px);
    // With one colour too many Palettize fails and must leave the image and its bits unchanged.
    EXPECT_FALSE(big->Palettize());
    EXPECT_FALSE(big->IsPalettized());
    ASSERT_TRUE(big->HasBits());
    EXPECT_EQ(big->GetBits()[511], 0x12345678u);
}

TEST(MemoryImageRunTables, RLAlphaRunsCountDownAndCap) {
    // 300 opaque, then 2 blended, then 1 transparent.
    std::vector<uint32_t> px(303, 0xFF00FF00u);
    px[300] = px[301] = 0x80000000u;
    px[302] = 0;
    auto img = MakeImage(303, 1, px);
    const uint8_t* rl = img->GetRLAlphaData();
    // Each entry counts the pixels left in its run, this one included, capped at 255: at i = 45
    // exactly 255 remain, so the cap applies before it and 300 - i from there on.
    for (int i = 0; i < 45; ++i) ASSERT_EQ(rl[i], 255) << i;
    for (int i = 45; i < 300; ++i) ASSERT_EQ(rl[i], 300 - i) << i;
    // The two half-alpha pixels form their own run of 2, and the lone transparent pixel a run of
    // 1.
    EXPECT_EQ(rl[300], 2);
    EXPECT_EQ(rl[301], 1);
    EXPECT_EQ(rl[302], 1);

    std::vector<uint32_t> column = {0xFF000000u, 0xFF000000u, 0u, 0x10000000u};
    auto thin = MakeImage(1, 4, column);
    const uint8_t* t = thin->GetRLAlphaData();
    // In a one-pixel-wide image each row is its own run, so every entry is 1 even where two opaque
    // pixels stack.
    EXPECT_EQ(std::vector<uint8_t>(t, t + 4), std::vector<uint8_t>(4, 1));

    // A pixel change throws the cached table away.
    img->FillRect(Rect(0, 0, 1, 1), Color(0, 0, 0, 255), DRAWMODE_NORMAL);
    EXPECT_TRUE(img->mRLAlphaData.empty());
}

TEST(MemoryImageRunTables, RLAdditiveSplitsBlackFromColour) {
    std::vector<uint32_t> px = {0xFF000000u, 0x00FFFFFFu, 0xFF010000u, 0xFF000001u, 0xFF000000u};
    auto img = MakeImage(5, 1, px);
    // Runs split between black and non-black premultiplied colour, not at each colour change:
    // pixels 2 and 3 differ yet share a run of 2.
    const uint8_t* rl = img->GetRLAdditiveData(PixelFormat::ARGB8888());
    // A transparent pixel premultiplies to black.
    EXPECT_EQ(std::vector<uint8_t>(rl, rl + 5), (std::vector<uint8_t>{2, 1, 2, 1, 1}));
}

TEST(MemoryImageBlt, OpaqueDestinationRunsCopySkipAndBlend) {
    std::vector<uint32_t> sprite = {0xFF112233u, 0x00FFFFFFu, 0x80FF0000u, 0xFF445566u};
    auto src = MakeImage(4, 1, sprite);
    auto dst = MakeImage(6, 2, 0xFF0000FFu);
    dst->Blt(src.get(), 1, 1, Rect(0, 0, 4, 1), Color::White(), DRAWMODE_NORMAL);
    EXPECT_EQ(PixelAt(*dst, 1, 1), 0xFF112233u);
    // The transparent source pixel is skipped, so the blue backdrop shows.
    EXPECT_EQ(PixelAt(*dst, 2, 1), 0xFF0000FFu);
    // 255 * 128 / 256 = 127 red; blue 255 * 128 >> 8 = 127.
    EXPECT_EQ(PixelAt(*dst, 3, 1), 0xFF7F007Fu);
    EXPECT_EQ(PixelAt(*dst, 4, 1), 0xFF445566u);
    // Row 0 lies above the blit at y = 1 and stays blue.
    EXPECT_EQ(PixelAt(*dst, 0, 0), 0xFF0000FFu);
}

TEST(MemoryImageBlt, DestinationWithAlphaUsesTheFillRule) {
    auto src = MakeImage(1, 1, 0x80FF0000u);
    auto dst = MakeImage(2, 1, 0u);
    dst->Blt(src.get(), 0, 0, Rect(0, 0, 1, 1), Color::White(), DRAWMODE_NORMAL);
    // Same value as the half-alpha red fill onto transparent black in the first test, so a blit
    // onto a destination with alpha follows the fill's rule.
    EXPECT_EQ(PixelAt(*dst, 0, 0), 0x80FE0000u);
    EXPECT_EQ(PixelAt(*dst, 1, 0), 0u);
}

TEST(MemoryImageBlt, ColourModulatesChannelsAndAlpha) {
    auto src = MakeImage(1, 1, 0xFFC08040u);
    auto dst = MakeImage(1, 1, 0xFF000000u);
    dst->Blt(src.get(), 0, 0, Rect(0, 0, 1, 1), Color(128, 255, 0, 255), DRAWMODE_NORMAL);
    // o = 255, na = 255, w = 255: channel = s * c * 255 >> 16.
    EXPECT_EQ(PixelAt(*dst, 0, 0), 0xFF000000u | ((0xC0u * 128 * 255 >> 16) << 16) | ((0x80u * 255 * 255 >> 16) << 8));

    // A colour alpha of 0 makes every pixel skip.
    dst->Blt(src.get(), 0, 0, Rect(0, 0, 1, 1), Color(255, 255, 255, 0), DRAWMODE_NORMAL);
    // Red still holds the value left by the first blit.
    EXPECT_EQ(R(PixelAt(*dst, 0, 0)), 0xC0u * 128 * 255 >> 16);
}

TEST(MemoryImageBlt, AdditiveSaturatesAndKeepsDestinationAlpha) {
    auto opaque = MakeImage(2, 1, std::vector<uint32_t>{0xFF808080u, 0xFF000000u});
    auto dst = MakeImage(2, 1, 0x40A0A0A0u);
    dst->Blt(opaque.get(), 0, 0, Rect(0, 0, 2, 1), Color::White(), DRAWMODE_ADDITIVE);
    // 0xA0 + 0x80 saturates to 0xFF per channel while the destination alpha 0x40 is kept; the
    // black source pixel adds nothing.
    EXPECT_EQ(PixelAt(*dst, 0, 0), 0x40FFFFFFu);
    EXPECT_EQ(PixelAt(*dst, 1, 0), 0x40A0A0A0u);

    auto soft = MakeImage(1, 1, 0x80804020u);
    auto dst2 = MakeImage(1, 1, 0xFF101010u);
    dst2->Blt(soft.get(), 0, 0, Rect(0, 0, 1, 1), Color::White(), DRAWMODE_ADDITIVE);
    // The source alpha 0x80 scales each channel before adding: red 0x80 * 0x80 >> 8 = 0x40, giving
    // 0x50.
    EXPECT_EQ(PixelAt(*dst2, 0, 0), 0xFF000000u | ((0x10u + (0x80u * 0x80 >> 8)) << 16) |
                                        ((0x10u + (0x40u * 0x80 >> 8)) << 8) | (0x10u + (0x20u * 0x80 >> 8)));

    auto dst3 = MakeImage(1, 1, 0xFF000000u);
    dst3->Blt(soft.get(), 0, 0, Rect(0, 0, 1, 1), Color(255, 0, 0, 128), DRAWMODE_ADDITIVE);
    uint32_t k = 255u * 128 / 255;
    // The colour zeroes green and blue; red is scaled by the colour, k = 128, to 0x40 and then by
    // source alpha 0x80 to 0x20.
    EXPECT_EQ(PixelAt(*dst3, 0, 0), 0xFF000000u | ((((0x80u * k) >> 8) * 0x80 >> 8) << 16));
    // The table clamps sums above 255 and passes smaller ones through.
    EXPECT_EQ(kSaturationTable[300], 255);
    EXPECT_EQ(kSaturationTable[254], 254);
}

TEST(MemoryImageBlt, PalettizedSourceDrawsLikeItsBits) {
    std::vector<uint32_t> px = {0xFF112233u, 0x00000000u, 0x80FF0000u, 0xFF112233u};
    auto plain = MakeImage(2, 2, px);
    auto pal = MakeImage(2, 2, px);
    ASSERT_TRUE(pal->Palettize());
    // Both modes must give identical destinations whether the source is palettized or not.
    for (int mode : {DRAWMODE_NORMAL, DRAWMODE_ADDITIVE}) {
        auto a = MakeImage(3, 3, 0xFF203040u), b = MakeImage(3, 3, 0xFF203040u);
        a->Blt(plain.get(), 1, 1, Rect(0, 0, 2, 2), Color::White(), mode);
        b->Blt(pal.get(), 1, 1, Rect(0, 0, 2, 2), Color::White(), mode);
        EXPECT_EQ(std::vector<uint32_t>(a->GetBits(), a->GetBits() + 9),
                  std::vector<uint32_t>(b->GetBits(), b->GetBits() + 9));
    }
    EXPECT_TRUE(pal->IsPalettized()) << "drawing from an image must not convert it";
}

TEST(MemoryImageBlt, ClipsAgainstBothImagesAndIgnoresOtherKinds) {
    auto src = MakeImage(4, 4, 0xFFFFFFFFu);
    auto dst = MakeImage(3, 3, 0xFF000000u);
    dst->Blt(src.get(), -2, 2, Rect(0, 0, 4, 4), Color::White(), DRAWMODE_NORMAL);
    // The source starts at x = -2, so its columns 2 and 3 land on columns 0 and 1 and column 2
    // stays black.
    EXPECT_EQ(PixelAt(*dst, 0, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*dst, 1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*dst, 2, 2), 0xFF000000u);
    // The blit starts at y = 2, so only row 2 of the destination is drawn and row 1 stays black.
    EXPECT_EQ(PixelAt(*dst, 0, 1), 0xFF000000u);
    EXPECT_EQ(dst->GetBits()[9], kBitsSentinel);

    Image notMemory;
    // A plain Image is not a MemoryImage, so the blit draws nothing.
    dst->Blt(&notMemory, 0, 0, Rect(0, 0, 1, 1), Color::White(), DRAWMODE_NORMAL);
    EXPECT_EQ(PixelAt(*dst, 0, 0), 0xFF000000u);
}

TEST(MemoryImageMirror, PlainMemoryImageIgnoresItDisplayImageFlips) {
    auto src = MakeImage(3, 1, std::vector<uint32_t>{0xFF000001u, 0xFF000002u, 0xFF000003u});
    auto plain = MakeImage(3, 1, 0xFF000000u);
    plain->BltMirror(src.get(), 0, 0, Rect(0, 0, 3, 1), Color::White(), DRAWMODE_NORMAL);
    plain->StretchBltMirror(src.get(), Rect(0, 0, 3, 1), Rect(0, 0, 3, 1), Rect(0, 0, 3, 1), Color::White(),
                            DRAWMODE_NORMAL, true);
    EXPECT_EQ(PixelAt(*plain, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(*plain, 2, 0), 0xFF000000u);

    // A DDImage given its pixels through SetBits does flip: source values 1, 2, 3 land as 3, 2, 1.
    DDImage dd(nullptr, nullptr);
    std::vector<uint32_t> black(3, 0xFF000000u);
    dd.SetBits(black.data(), 3, 1, true);
    dd.BltMirror(src.get(), 0, 0, Rect(0, 0, 3, 1), Color::White(), DRAWMODE_NORMAL);
    EXPECT_EQ(PixelAt(dd, 0, 0), 0xFF000003u);
    EXPECT_EQ(PixelAt(dd, 2, 0), 0xFF000001u);
}

TEST(MemoryImageLine, AxisLinesAreFillsOthersAreRasterized) {
    auto img = MakeImage(5, 5, 0xFF000000u);
    // Drawn right to left with fractional ends, the horizontal line covers columns 0 to 3 and not
    // 4.
    img->DrawLine(3.9, 1, 0.2, 1, Color(255, 0, 0, 255), DRAWMODE_NORMAL);
    for (int x = 0; x <= 3; ++x) EXPECT_EQ(PixelAt(*img, x, 1), 0xFFFF0000u) << x;
    EXPECT_EQ(PixelAt(*img, 4, 1), 0xFF000000u);
    img->DrawLine(0, 0, 4, 4, Color(0, 255, 0, 255), DRAWMODE_NORMAL);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PixelAt(*img, i, i), 0xFF00FF00u) << i;
    EXPECT_EQ(PixelAt(*img, 1, 0), 0xFF000000u);
    img->DrawLine(0, 4, 4, 0, Color(0, 0, 200, 255), DRAWMODE_ADDITIVE);
    EXPECT_EQ(PixelAt(*img, 4, 0), 0xFF0000C8u);
    // The additive blue 200 lands on the green diagonal at (2,2), giving 0xFF00FFC8.
    EXPECT_EQ(PixelAt(*img, 2, 2), 0xFF00FFC8u);
}

TEST(BlendRules, TablesGiveTheSameResultsAsTheDivisions) {
    const OverTable& t = GetOverTable();
    const uint32_t colours[] = {0x00000000u, 0x00FFFFFFu, 0x00123456u, 0x00FF00FFu, 0x0080FF01u};
    const Color tint(200, 17, 255, 255);
    // Every source alpha from 1 and every destination alpha, with colours at the channel extremes,
    // so the table forms must equal the divisions everywhere.
    for (uint32_t sa = 1; sa < 256; ++sa)
        for (uint32_t da = 0; da < 256; ++da)
            for (uint32_t sc : colours)
                for (uint32_t dc : {0x00000000u, 0x00FFFFFFu, 0x00A05030u}) {
                    uint32_t s = (sa << 24) | sc, d = (da << 24) | dc;
                    ASSERT_EQ(BlendOverFast(t, d, s, sa), BlendOver(d, s, sa)) << sa << " " << da;
                    ASSERT_EQ(BlendModulatedFast(t, d, s, tint, sa), BlendModulated(d, s, tint)) << sa << " " << da;
                }
}

TEST(MemoryImageBlt, LongOpaqueRunsAndClippedStartsCopyExactly) {
    // 600 opaque pixels, 20 blended, 30 transparent, 50 opaque: runs longer than a byte can count.
    std::vector<uint32_t> row(700);
    for (int x = 0; x < 700; ++x) {
        // Colours vary per pixel through x * 7919, so a pixel copied from the wrong place is
        // noticed.
        uint32_t a = x < 600 ? 255 : x < 620 ? 100 : x < 650 ? 0 : 255;
        row[x] = (a << 24) | uint32_t(x * 7919);
    }
    auto src = MakeImage(700, 1, row);
    // Starts at 100 and 300 fall inside the opaque run past the 255 cap, 599 on its last pixel and
    // 610 inside the blended run, so clipping lands at each kind of place in a run.
    for (int start : {0, 100, 300, 599, 610}) {
        auto dst = MakeImage(700, 1, 0xFF204060u);
        dst->Blt(src.get(), 0, 0, Rect(start, 0, 700 - start, 1), Color::White(), DRAWMODE_NORMAL);
        for (int x = start; x < 700; ++x) {
            uint32_t s = row[x], a = s >> 24;
            // Opaque pixels are copied, transparent ones leave the backdrop and the rest blend
            // onto it.
            uint32_t want = a == 255 ? s : a == 0 ? 0xFF204060u : BlendOntoOpaque(0xFF204060u, s, a);
            ASSERT_EQ(PixelAt(*dst, x - start, 0), want) << start << " " << x;
        }
    }
}

TEST(MemoryImageBlt, WholeOpaqueRowsAndCopiedImagesKeepTheRunRules) {
    // Row 0 opaque, row 1 with a hole; blitted from a copy made after the run tables were built.
    std::vector<uint32_t> px(2 * 300, 0xFF336699u);
    px[300 + 150] = 0x00000000u;
    px[300 + 151] = 0x40FFFFFFu;
    auto original = MakeImage(300, 2, px);
    ASSERT_NE(original->GetRLAlphaData(), nullptr);
    // Copying after the run table exists checks that a copied image still draws by the run rules
    // of its own pixels.
    MemoryImage copy(*original);
    for (int start : {0, 120}) {
        auto dst = MakeImage(300, 2, 0xFF000000u);
        dst->Blt(&copy, 0, 0, Rect(start, 0, 300 - start, 2), Color::White(), DRAWMODE_NORMAL);
        EXPECT_EQ(PixelAt(*dst, 299 - start, 0), 0xFF336699u);
        // The transparent hole keeps the black backdrop and the 0x40 pixel blends onto it.
        EXPECT_EQ(PixelAt(*dst, 150 - start, 1), 0xFF000000u) << start;
        EXPECT_EQ(PixelAt(*dst, 151 - start, 1), BlendOntoOpaque(0xFF000000u, 0x40FFFFFFu, 0x40)) << start;
        EXPECT_EQ(PixelAt(*dst, 152 - start, 1), 0xFF336699u) << start;
    }
}

TEST(MemoryImageFill, OpaqueRowsAndMixedRowsFollowTheSameRule) {
    std::vector<uint32_t> px = {0xFF102030u, 0xFFFFFFFFu, 0xFF000000u, 0xFF102030u, 0x80FFFFFFu, 0x00000000u};
    auto img = MakeImage(3, 2, px);
    Color c(200, 100, 50, 77);
    img->FillRect(Rect(0, 0, 3, 2), c, DRAWMODE_NORMAL);
    // Row 0 is fully opaque and row 1 mixes half-alpha and transparent pixels; both must match
    // BlendOver pixel by pixel.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(img->GetBits()[i], BlendOver(px[i], c.ToARGB(), 77)) << i;
}

TEST(BlendRules, AdditiveChannelsSaturateLikeTheTable) {
    for (uint32_t d = 0; d < 256; d += 3)
        for (uint32_t a = 0; a < 256; ++a) {
            // Red, green and blue take a, 255 - a and a / 2, so each channel reaches a different
            // sum, while alpha 0x7F passes through.
            uint32_t got = AddChannels(0x7F000000u | (d << 16) | (d << 8) | d, a, 255 - a, a / 2);
            ASSERT_EQ(got, 0x7F000000u | (uint32_t(kSaturationTable[d + a]) << 16) |
                               (uint32_t(kSaturationTable[d + 255 - a]) << 8) | kSaturationTable[d + a / 2]);
        }
}

TEST(BlendRules, RowPaintingMatchesThePixelRuleForEveryMode) {
    // Rows onto opaque pixels and onto mixed ones, through every rule a blit can choose.
    std::vector<uint32_t> src(256), opaqueRow(256), mixedRow(256);
    for (uint32_t i = 0; i < 256; ++i) {
        // Source alphas run through every value 0 to 255, and the colours vary with the index.
        src[i] = (i << 24) | (i * 0x010203u & 0xFFFFFF);
        opaqueRow[i] = 0xFF000000u | (i * 0x030507u & 0xFFFFFF);
        mixedRow[i] = ((i * 37 & 0xFF) << 24) | (i * 0x0705u & 0xFFFFFF);
    }
    const Color colours[] = {Color::White(), Color(200, 30, 255, 180), Color(9, 250, 128, 255)};
    for (const auto& rowPixels : {opaqueRow, mixedRow})
        for (const Color& c : colours)
            for (int mode : {DRAWMODE_NORMAL, DRAWMODE_ADDITIVE})
                for (bool opaqueDest : {false, true}) {
                    auto dest = MakeImage(256, 1, rowPixels);
                    // Forcing the mode off marks even mixedRow as opaque, so both destination
                    // settings run on both rows.
                    if (opaqueDest) dest->SetImageMode(false, false);
                    PixelPainter painter(dest.get(), c, mode, true);
                    std::vector<uint32_t> byRow = rowPixels, byPixel = rowPixels;
                    painter.PutRow(byRow.data(), src.data(), 256);
                    for (int i = 0; i < 256; ++i) painter.Put(&byPixel[i], src[i]);
                    ASSERT_EQ(byRow, byPixel) << c.mRed << " mode " << mode;
                    // With a tinted colour in normal mode the rows must also equal the modulated
                    // blend rule.
                    if (!c.IsWhite() && mode == DRAWMODE_NORMAL) {
                        for (int i = 0; i < 256; ++i) ASSERT_EQ(byPixel[i], BlendModulated(rowPixels[i], src[i], c)) << i;
                    }
                }
}
