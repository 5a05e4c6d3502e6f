/*
 * Tests the "text" command, which draws a string with a font into a PNG. The font comes either
 * from a descriptor file that maps characters to cells of a glyph image or from a "sys:" system
 * font spec. SetUp writes an all-white 16 x 8 glyph image, a descriptor that gives A and B one 8 x
 * 8 cell each with an advance of 9, and a broken descriptor. The tests check the image size at the
 * default and at a doubled point size, the colour tint, and the failures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"
#include "tools/zomlix-media/MediaCommands.h"

namespace {

std::unique_ptr<Vexa::ImageLib::Image> ReadPng(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!Vexa::ReadWholeFile(path, bytes)) return nullptr;
    return Vexa::ImageLib::DecodePNG(bytes.data(), bytes.size());
}

class FontCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zomlix-media-font-XXXXXX";
        root = mkdtemp(tmpl);
        // Every glyph pixel is opaque white, so the drawn colour comes only from the --color
        // option.
        std::vector<uint32_t> px(16 * 8, 0xFFFFFFFF);
        Vexa::ImageLib::WritePNG(root + "/glyphs.rc2", px.data(), 16, 8);
        std::ofstream(root + "/font.txt") << "SetDefaultPointSize 8;\nCreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\n"
                                             "LayerSetImageMap Main ('A' 'B') ((0 0 8 8) (8 0 8 8));\n"
                                             "LayerSetCharWidths Main ('A' 'B') (9 9);\nLayerSetAscent Main 8;\n"
                                             "LayerSetPointSize Main 8;\n";
        // "nowhere" is a name the descriptor never defines, which produces the dereference error
        // checked below.
        std::ofstream(root + "/broken.txt") << "CreateLayer Main;\nLayerSetAscent Main nowhere;\n";
    }
    void TearDown() override { std::system(("rm -rf " + root).c_str()); }
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return ZomlixMedia::RunMediaCommand(args, out, err);
    }
    std::string root;
    std::ostringstream out, err;
};

TEST_F(FontCommandTest, DrawsWithADescriptorAtAPointSizeAndScale) {
    ASSERT_EQ(Run({"text", root + "/font.txt", "ABBA", root + "/a.png"}), ZomlixMedia::kExitOk) << err.str();
    auto image = ReadPng(root + "/a.png");
    ASSERT_TRUE(image);
    // "ABBA" is four advances of 9 pixels. The image adds 16 pixels beyond the glyphs in both
    // width and height.
    EXPECT_EQ(image->mWidth, 4 * 9 + 16);
    EXPECT_EQ(image->mHeight, 8 + 16);
    ASSERT_EQ(Run({"text", root + "/font.txt", "AB", root + "/b.png", "--point", "16", "--color", "ff8000"}),
              ZomlixMedia::kExitOk);
    // Point size 16 is double the descriptor's 8, so each advance becomes 18 and "AB" measures 36.
    EXPECT_NE(out.str().find("is 36 pixels wide"), std::string::npos) << out.str();
    image = ReadPng(root + "/b.png");
    ASSERT_TRUE(image);
    const uint32_t p = image->mBits[static_cast<size_t>(12) * image->mWidth + 12];  // inside the doubled A
    // For ff8000, red must be near 255, green near 128 and blue near 0, which shows the white
    // glyph was tinted.
    EXPECT_GT((p >> 16) & 255, 240u);
    EXPECT_NEAR(static_cast<double>((p >> 8) & 255), 128.0, 8.0);
    EXPECT_LT(p & 255, 8u);
}

TEST_F(FontCommandTest, ReportsFontErrorsAndBadOptions) {
    EXPECT_EQ(Run({"text", root + "/broken.txt", "A", root + "/c.png"}), ZomlixMedia::kExitFailed);
    EXPECT_NE(err.str().find("Unable to Dereference \"nowhere\""), std::string::npos) << err.str();
    EXPECT_EQ(Run({"text", root + "/font.txt", "A", root + "/c.png", "--scale"}), ZomlixMedia::kExitUsage);
    // A system font spec ending in point size 0 fails, while size 12 on the next line draws.
    EXPECT_EQ(Run({"text", "sys:SansSerif:0", "A", root + "/c.png"}), ZomlixMedia::kExitFailed);
    EXPECT_EQ(Run({"text", "sys:SansSerif:12", "Hi", root + "/d.png"}), ZomlixMedia::kExitOk) << err.str();
}

} // namespace
