/*
 * Tests ImageFont through descriptor scripts written into a FontFolder next to a four-glyph strip,
 * with FontTestApp collecting fatal-error reports and a RecordingImage capturing each glyph blit.
 * The tests cover widths with kerning and spacing, which layers are active for a point size and
 * tag set, draw-order buckets, colour mixing, rescaled glyph pictures and how descriptor faults
 * are reported. A closing test checks the system font's pixel size and that it draws only on
 * display images.
 */
#include <gtest/gtest.h>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SysFont.h"
#include "tests/framework/graphics/FontFixture.h"

namespace {

using namespace Vexa;

// Main is always active. Shadow needs the "shadow" tag, Big needs 20 points or more, and Plain
// runs from 0 to 15 points unless the "fancy" tag is set.
const char* kTwoLayerFont = R"(
# A small fixture font: four glyphs in one strip, a face and a shadow.
SetDefaultPointSize 10;
Define Rects ((0 0 8 8) (8 0 8 8) (16 0 8 8) (24 0 8 8));
CreateLayer Main;
LayerSetImage Main 'glyphs.rc2';
LayerSetImageMap Main ('A' 'B' 'C' 'D') Rects;
LayerSetCharWidths Main ('A' 'B' 'C' 'D') (8 8 8 8);
LayerSetAscent Main 8;
LayerSetSpacing Main 2;
LayerSetKerningPairs Main ('AB' 'BA') (-3 4);
LayerSetPointSize Main 10;
CreateLayerFrom Shadow Main;
LayerSetOffset Shadow (1 1);
LayerRequireTags Shadow ('shadow');
LayerSetBaseOrder Shadow -1;
CreateLayerFrom Big Main;
LayerPointRange Big 20 -1;
CreateLayerFrom Plain Main;
LayerExcludeTags Plain ('fancy');
LayerPointRange Plain 0 15;
)";

// Each test gets a fresh application and folder. Load overwrites font.txt in that folder, next to
// glyphs.rc2.
class ImageFontTest : public ::testing::Test {
protected:
    FontTestApp app;
    FontFolder folder;
    std::unique_ptr<ImageFont> Load(const std::string& text) {
        return std::make_unique<ImageFont>(&app, folder.Write("font.txt", text));
    }
};

TEST_F(ImageFontTest, KerningAndSpacingOnlyBetweenCharacters) {
    auto font = Load(kTwoLayerFont);
    ASSERT_TRUE(font->IsLoaded()) << (app.mErrors.empty() ? "" : app.mErrors[0]);
    EXPECT_EQ(font->StringWidth("A"), 8);
    // The kerning for a pair plus the layer spacing is added between two glyphs, never after the
    // last one: 8 + 8 - 3 + 2 = 15.
    EXPECT_EQ(font->StringWidth("AB"), 8 + 8 + (-3 + 2));
    EXPECT_EQ(font->StringWidth("BA"), 8 + 8 + (4 + 2));
    // This is B after A, using the 'AB' pair: 8 - 3 + 2 = 7.
    EXPECT_EQ(font->CharWidthKern('B', 'A'), 7);
    EXPECT_EQ(font->CharWidth('B'), 8);

    RecordingImage dest;
    Graphics g(&dest);
    int width = -1;
    std::vector<Rect> rects;
    font->DrawStringEx(&g, 100, 50, "AB", Color::White(), Rect(0, 0, 1000, 1000), &rects, &width);
    EXPECT_EQ(width, font->StringWidth("AB"));
    ASSERT_EQ(dest.mCalls.size(), 4u);  // Main and Plain layers, two glyphs each
    EXPECT_EQ(dest.mCalls[0].mX, 100);
    // The string's y is the baseline, so glyphs are drawn at y minus the ascent of 8.
    EXPECT_EQ(dest.mCalls[0].mY, 50 - 8);
    EXPECT_EQ(rects.size(), 4u);
}

TEST_F(ImageFontTest, LayersFollowPointRangeAndTags) {
    auto font = Load(kTwoLayerFont);
    struct Case {
        int pointSize;
        std::vector<std::string> tags;
        size_t layers;
    };
    const Case cases[] = {
        {10, {}, 2},                   // Main + Plain
        {10, {"shadow"}, 3},           // + Shadow
        {10, {"Shadow", "FANCY"}, 2},  // Plain excluded
        {20, {}, 2},                   // Big from 20 up, Plain stops at 15
        {400, {"shadow"}, 3},          // no upper limit on Big
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so point sizes and tags from one case don't carry into
        // the next.
        auto f = std::unique_ptr<ImageFont>(static_cast<ImageFont*>(font->Duplicate()));
        f->SetPointSize(c.pointSize);
        for (const std::string& t : c.tags) EXPECT_TRUE(f->AddTag(t));
        f->EnsurePrepared();
        EXPECT_EQ(f->mActiveLayerList.size(), c.layers) << c.pointSize;
    }
    // Tags compare without case, so "x" and then "X" can't both be added.
    EXPECT_FALSE(font->AddTag("x") && font->AddTag("X"));
}

TEST_F(ImageFontTest, DrawOrderBucketsClampAndKeepTextOrder) {
    auto font = Load(std::string(kTwoLayerFont) +
                     "LayerSetCharOrders Main ('A' 'B' 'C' 'D') (-200 300 0 0);\n");
    RecordingImage dest;
    Graphics g(&dest);
    font->DrawString(&g, 0, 20, "DCBA", Color::White(), Rect(0, 0, 1000, 1000));
    std::vector<int> order;
    // Glyph cells sit at x 0, 8, 16 and 24 for A, B, C and D, so the source x names the glyph.
    for (const auto& call : dest.mCalls) order.push_back(call.mSrcX);
    // A (-200) first, then the Plain layer's glyphs (order 0) and Main's C and D in text order, B (300) last.
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(order.front(), 0);
    EXPECT_EQ(order.back(), 8);
    EXPECT_EQ((std::vector<int>(order.begin() + 1, order.end() - 1)), (std::vector<int>{24, 24, 16, 16, 8, 0}));
}

TEST_F(ImageFontTest, ColourMixesLayerMultiplyAndAdd) {
    auto font = Load(std::string(kTwoLayerFont) + "LayerSetColorMult Main (0.5 1 1 1);\nLayerSetColorAdd Main (0 0.2 0 0);\n");
    RecordingImage dest;
    Graphics g(&dest);
    font->DrawString(&g, 0, 20, "A", Color(200, 250, 10, 128), Rect(0, 0, 1000, 1000));
    ASSERT_FALSE(dest.mCalls.empty());
    const Color c = dest.mCalls[0].mColor;
    // Red is multiplied by 0.5, which becomes 127, then scaled: 127 * 200 / 255 = 99.
    EXPECT_EQ(c.mRed, 127 * 200 / 255);
    EXPECT_EQ(c.mGreen, 255);  // 250 + 51 saturates
    EXPECT_EQ(c.mBlue, 10);
    EXPECT_EQ(c.mAlpha, 128);
}

TEST_F(ImageFontTest, ScaledLayersGetTheirOwnGlyphPicture) {
    auto font = Load(kTwoLayerFont);
    font->SetPointSize(20);  // Main was drawn at 10: ratio 2
    EXPECT_EQ(font->StringWidth("A"), 16);
    // Both widths and kerning double at ratio 2: 16 + 16 + 2 * (-3 + 2) = 30.
    EXPECT_EQ(font->StringWidth("AB"), 16 + 16 + 2 * (-3 + 2));
    font->EnsurePrepared();
    const ActiveFontLayer& main = font->mActiveLayerList.front();
    ASSERT_TRUE(main.mScaledImage);
    EXPECT_EQ(main.mScaledImage->GetWidth(), 4 * 16);
    EXPECT_EQ(main.mScaledImage->GetHeight(), 16);
    // The 64x16 picture holds the four glyphs at 16-pixel steps, so B starts at x 16.
    EXPECT_EQ(main.mScaledCharImageRects[int('B')], Rect(16, 0, 16, 16));
    EXPECT_EQ(font->GetAscent(), 16);

    auto unscaled = Load(kTwoLayerFont);
    unscaled->SetScale(2.0);
    // The scaled size equals the layer's own point size, so no extra picture is made.
    unscaled->SetPointSize(5);  // 5 x 2.0 = 10: drawn as made, sharing the layer's own picture
    unscaled->EnsurePrepared();
    EXPECT_FALSE(unscaled->mActiveLayerList.front().mScaledImage);
    EXPECT_EQ(unscaled->StringWidth("A"), 8);
}

TEST_F(ImageFontTest, DescriptorFaultsAreReportedOnceAndLeaveAnEmptyFont) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"CreateLayer Main;\nLayerSetAscent Main Q;", "Unable to Dereference \"Q\""},
        {"CreateLayer;", "Invalid Number of Parameters"},
        {"CreateLayer Main;\nLayerSetAscent Main (1 2);", "Invalid Paramater Type"},
        {"CreateLayer Main;\nLayerSetCharWidths Main ('A' 'B') (1);", "List Size Mismatch"},
        {"LayerSetAscent Nope 3;", "Undefined Layer"},
        {"Frobnicate 1;", "Unknown Command"},
        {"CreateLayer Main;\nLayerSetImageMap Main ('A') ((0 0 1 1));", "Layer image not set"},
        {"CreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\nLayerSetImageMap Main ('A') ((28 0 8 8));",
         "Image rectangle out of bounds"},
        {"CreateLayer Main;\nLayerSetImage Main 'nothing.rc2';", "Failed to Load Image"},
    };
    for (const Case& c : cases) {
        app.mErrors.clear();
        // The layer created after the fault must add no second report, and the font stays empty.
        auto font = Load(std::string(c.text) + "\nCreateLayer Later;");
        ASSERT_EQ(app.mErrors.size(), 1u) << c.text;
        const std::string& e = app.mErrors[0];
        // rfind with position 0 checks that the report starts with this prefix.
        EXPECT_EQ(e.rfind("Font Descriptor Error in " + folder.mPath + "/font.txt\r\n" + c.message, 0), 0u) << e;
        EXPECT_NE(e.find(" on Line "), std::string::npos) << e;
        EXPECT_FALSE(font->IsLoaded());
        EXPECT_EQ(font->StringWidth("ABCD"), 0);
        RecordingImage dest;
        Graphics g(&dest);
        font->DrawString(&g, 0, 0, "ABCD", Color::White(), Rect(0, 0, 100, 100));
        EXPECT_TRUE(dest.mCalls.empty());
    }
    // The report names the command and the line it started on.
    app.mErrors.clear();
    Load("CreateLayer Main;\n\nLayerSetAscent\n  Main Q;");
    ASSERT_EQ(app.mErrors.size(), 1u);
    EXPECT_NE(app.mErrors[0].find("Unable to Dereference \"Q\" on Line 3:\r\n\r\nLayerSetAscent\n  Main Q"),
              std::string::npos)
        << app.mErrors[0];
}

TEST_F(ImageFontTest, DuplicateLayerNameIsReportedButStillDrawn) {
    auto font = Load("CreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\nLayerSetCharWidths Main ('A') (8);\n"
                     "CreateLayer Main;");
    EXPECT_TRUE(font->IsLoaded());
    ASSERT_EQ(app.mErrors.size(), 1u);
    EXPECT_NE(app.mErrors[0].find("Layer Already Exists"), std::string::npos);
    font->EnsurePrepared();
    // Both layers named Main are active, even though the second name was reported.
    EXPECT_EQ(font->mActiveLayerList.size(), 2u);
}

TEST(SysFontTest, TwelvePointsAreSixteenPixelsAndDrawOnlyOnDisplayImages) {
    SysFont font(nullptr, "SansSerif", 12);
    ASSERT_TRUE(font.IsValid());
    // 12 points at 4/3 pixels per point is 16 pixels.
    EXPECT_EQ(font.GetPixelSize(), 16);
    EXPECT_GT(font.GetAscent(), 8);
    EXPECT_GT(font.GetHeight(), font.GetAscent());
    EXPECT_GT(font.StringWidth("Hello"), font.StringWidth("Hi"));

    MemoryImage plain;
    plain.Create(100, 30);
    Graphics gp(&plain);
    font.DrawString(&gp, 2, 20, "Hello", Color(255, 255, 255, 0), Rect(0, 0, 100, 30));
    const uint32_t* pb = plain.GetBits();
    bool any = false;
    // Only the colour bytes are checked: drawing on a plain memory image must leave them all zero.
    for (int i = 0; i < 100 * 30; ++i) any |= (pb[i] & 0xFFFFFF) != 0;
    EXPECT_FALSE(any);

    DDImage screen(nullptr);
    screen.Create(100, 30);
    Graphics gs(&screen);
    font.DrawString(&gs, 2, 20, "Hello", Color(255, 255, 255, 0), Rect(0, 0, 100, 30));
    const uint32_t* sb = screen.GetBits();
    int white = 0;
    for (int i = 0; i < 100 * 30; ++i) white += (sb[i] & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white, 10);  // alpha 0 in the colour still draws opaque text
}

} // namespace
