/*
 * Tests FontObject, a scene object that draws a string in an ImageFont with justification, a
 * shadow, a colour, formatted text and a scale. The fixture writes a two-glyph font script to a
 * folder and loads it. Its Draw helper renders an object into a RecordingImage and returns the
 * recorded glyph blits. Tests therefore compare call positions and colours rather than pixels. One
 * test instead loads its font by name through the registry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "game/scene/FontObject.h"
#include "tests/framework/graphics/FontFixture.h"
#include "tests/game/resources/RegistryFixture.h"

namespace {

// One glyph 'A' of 8 x 8 pixels advancing 101, so "A" is 101 pixels wide; 'B' advances 10.
const char* kWideFont = R"(
SetDefaultPointSize 10;
CreateLayer Main;
LayerSetImage Main 'glyphs.rc2';
LayerSetImageMap Main ('A' 'B') ((0 0 8 8) (8 0 8 8));
LayerSetCharWidths Main ('A' 'B') (101 10);
LayerSetAscent Main 8;
LayerSetPointSize Main 10;
)";

class FontObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = std::make_unique<Vexa::ImageFont>(&app, folder.Write("wide.txt", kWideFont));
        // A font that fails to load reports the application's first error, so the cause shows in
        // the failure.
        ASSERT_TRUE(font->IsLoaded()) << (app.mErrors.empty() ? "" : app.mErrors[0]);
    }
    // The glyph blits of one draw of the object.
    std::vector<RecordingImage::Call> Draw(FontObject& object) {
        RecordingImage dest;
        Vexa::Graphics g(&dest);
        object.Draw(&g);
        return dest.mCalls;
    }
    FontTestApp app;
    FontFolder folder;
    std::unique_ptr<Vexa::ImageFont> font;
};

TEST_F(FontObjectTest, JustificationMovesTheTextByItsWidth) {
    // The width is measured at construction: one 'A' advances 101.
    FontObject text("Text", font.get(), 0, "A", 200, 40, 0, 1, 1, 1);
    EXPECT_EQ(text.mTextWidth, 101);
    // A left-justified object at x = 0 is moved to where the justified text should start.
    // Comparing two real draws keeps the test independent of where a glyph sits inside its cell.
    FontObject reference("Reference", font.get(), 0, "A", 0, 40, 0, 1, 1, 1);
    struct Case { int justify; float referenceX; };
    // Centred text of width 101 starts 50 pixels left of its position (the half truncates).
    const Case cases[] = {{FontObject::JUSTIFY_LEFT, 200}, {FontObject::JUSTIFY_RIGHT, 99}, {FontObject::JUSTIFY_CENTER, 150}};
    for (const Case& c : cases) {
        text.mJustify = c.justify;
        reference.mPos.x = c.referenceX;
        auto drawn = Draw(text), expected = Draw(reference);
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_EQ(drawn[0].mX, expected[0].mX) << "justification " << c.justify;
        EXPECT_EQ(drawn[0].mY, expected[0].mY);
    }
}

TEST_F(FontObjectTest, ShadowThenTextInTheObjectsColour) {
    // The position 100.9 is fractional, and both draws below use the same truncation, so only the
    // relative offsets matter.
    FontObject text("Text", font.get(), 0, "A", 100.9f, 40, 0, 1, 1, 1);
    auto plain = Draw(text);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].mColor, Vexa::Color::White());

    text.mShadow = 2;
    text.mRed = 0.5f;
    text.mAlpha = 0.25f;
    auto shadowed = Draw(text);
    ASSERT_EQ(shadowed.size(), 2u);
    // The shadow is drawn first, in black, moved by mShadow pixels on both axes. The text follows
    // at the unmoved position, each component scaled to 255 and truncated: 0.5 gives 127 and 0.25
    // gives 63.
    EXPECT_EQ(shadowed[0].mColor, Vexa::Color(0, 0, 0, 153));
    EXPECT_EQ(shadowed[0].mX, plain[0].mX + 2);
    EXPECT_EQ(shadowed[0].mY, plain[0].mY + 2);
    EXPECT_EQ(shadowed[1].mColor, Vexa::Color(127, 255, 255, 63));
    EXPECT_EQ(shadowed[1].mX, plain[0].mX);

    // An invisible object records no blit at all.
    text.mVisible = false;
    EXPECT_TRUE(Draw(text).empty());
}

TEST_F(FontObjectTest, SetTextFormatsCutsAndMeasures) {
    FontObject text("Text", font.get(), 0, "", 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(text.mTextWidth, 0);
    // SetText takes printf-style arguments and returns the new width, measured by the font.
    EXPECT_EQ(text.SetText("%c%s", 'A', "B"), font->StringWidth("AB"));
    EXPECT_STREQ(text.mText, "AB");
    std::string longText(1020, 'B');
    // A 1020-character result is cut to 1000, and the width is measured on the cut text.
    text.SetText("%s", longText.c_str());
    EXPECT_EQ(std::string(text.mText), std::string(1000, 'B'));
    EXPECT_EQ(text.mTextWidth, font->StringWidth(std::string(1000, 'B')));
}

TEST(FontObjectRegistryTest, FetchesItsSharedFontByName) {
    RegistryFixture media;
    FontObject a("A", "fonts/small.txt", 0, "AA", 0, 0, 0, 1, 1, 1);
    // Different case and a backslash separator still resolve to the same shared font. An 'A' of
    // that font is 9 wide, so "AA" measures 18.
    FontObject b("B", "Fonts\\Small.txt", 0, "A", 0, 0, 0, 1, 1, 1);
    ASSERT_NE(a.mFont, nullptr);
    EXPECT_EQ(a.mFont, b.mFont);
    EXPECT_EQ(a.mTextWidth, 18);
    EXPECT_EQ(b.mTextWidth, 9);
}

TEST_F(FontObjectTest, ScaleIsSetOnTheSharedFont) {
    FontObject a("A", font.get(), 0, "A", 0, 0, 0, 1, 1, 1);
    FontObject b("B", font.get(), 0, "A", 0, 0, 0, 2, 1, 1);
    // The x scale lives on the shared font, so the last object built (scale 2) sets it. SetScale
    // on a then overwrites it, while the y and z scales stay on the object.
    EXPECT_DOUBLE_EQ(font->mScale, 2.0);
    a.SetScale(0.5f, 3, 4);
    EXPECT_DOUBLE_EQ(font->mScale, 0.5);
    EXPECT_FLOAT_EQ(a.mScale.y, 3.0f);
    EXPECT_FLOAT_EQ(a.mScale.z, 4.0f);
}

} // namespace
