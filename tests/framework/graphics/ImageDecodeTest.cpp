/*
 * Tests the image loader end to end. GIFs come from GifBuilder and uncompressed TGAs from the Tga
 * helper, and both are fed straight to the decoders, including interlaced, cut-short and malformed
 * input. Through LoadImageFile, the tests check extension search order, case-insensitive names,
 * alpha companion files and the compose colour. Fixture files are decoded and compared with
 * reference RGBA dumps, and a PNG is written and read back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GifBuilder.h"
#include "GraphicsTestUtil.h"
#include "framework/graphics/imagelib/ImageLib.h"

using namespace Vexa;
using namespace Vexa::Test;
namespace IL = Vexa::ImageLib;

namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    // EXPECT rather than ASSERT: gtest's fatal assertions can only be used in functions returning
    // void.
    EXPECT_TRUE(IL::ReadFileBytes(path, bytes)) << path;
    return bytes;
}

std::vector<uint8_t> Tga(int w, int h, const std::vector<uint32_t>& px, uint8_t bpp = 32, uint8_t desc = 0x28,
                         uint8_t idLength = 0) {
    // An 18-byte header: image type 2 (uncompressed true colour), width and height little-endian,
    // bits per pixel and the descriptor. The default 0x28 means top-left origin with 8 alpha bits.
    // The identification field follows as idLength 'i' bytes.
    std::vector<uint8_t> out = {idLength, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8),
                                uint8_t(h), uint8_t(h >> 8), bpp, desc};
    for (int i = 0; i < idLength; ++i) out.push_back('i');
    for (uint32_t p : px)
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(p >> (8 * k)));
    return out;
}

// A picture whose pixels say which file they came from.
std::vector<uint8_t> Marker(uint32_t pixel, int w = 2, int h = 2) {
    return Tga(w, h, std::vector<uint32_t>(size_t(w) * h, pixel));
}

GifBuilder SampleGif(int w, int h) {
    GifBuilder gif;
    gif.mWidth = w;
    gif.mHeight = h;
    // All 8 entries are used through (x + 3y) % 8, so the file codes with 3-bit indices and
    // minCode 3.
    for (int i = 0; i < 8; ++i) gif.mPalette.push_back(uint32_t(i * 0x203040));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) gif.mIndices.push_back(uint8_t((x + 3 * y) % 8));
    return gif;
}

// Compares a decoded picture with the RGBA bytes another tool wrote for the same file.
void ExpectMatchesReference(const IL::Image& image, const std::string& rgbaFile, int tolerance) {
    std::vector<uint8_t> ref = ReadAll(FixturePath(rgbaFile));
    ASSERT_EQ(ref.size(), image.mBits.size() * 4) << rgbaFile;
    int worst = 0;
    for (size_t i = 0; i < image.mBits.size(); ++i) {
        uint32_t p = image.mBits[i];
        // Reordered as red, green, blue, alpha to match the reference's byte order.
        int got[4] = {int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF, int(p >> 24)};
        // Fully transparent pixels carry no colour.
        int channels = (got[3] == 0 && ref[i * 4 + 3] == 0) ? 0 : 4;
        for (int c = 0; c < channels; ++c) worst = std::max(worst, std::abs(got[c] - int(ref[i * 4 + c])));
    }
    EXPECT_LE(worst, tolerance) << rgbaFile;
}

} // namespace

TEST(GifDecoder, TransparentIndexAndExtensions) {
    GifBuilder gif = SampleGif(7, 5);
    gif.mTransparent = 5;
    std::vector<uint8_t> bytes = gif.Build();
    auto image = IL::DecodeGIF(bytes.data(), bytes.size());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->mWidth, 7);
    for (size_t i = 0; i < gif.mIndices.size(); ++i) {
        uint8_t idx = gif.mIndices[i];
        // The transparent index decodes to 0, with colour zeroed as well as alpha.
        uint32_t expected = idx == 5 ? 0u : 0xFF000000u | gif.mPalette[idx];
        ASSERT_EQ(image->mBits[i], expected) << i;
    }
}

TEST(GifDecoder, InterlacedRowsLandInPlace) {
    // Small heights leave some interlace passes empty: height 1 has only row 0, and height 5
    // stores 0, 4, 2, 1, 3.
    for (int h : {1, 2, 3, 5, 9, 17}) {
        GifBuilder gif = SampleGif(3, h);
        gif.mInterlaced = true;
        gif.mExtras = false;
        std::vector<uint8_t> bytes = gif.Build();
        auto image = IL::DecodeGIF(bytes.data(), bytes.size());
        ASSERT_TRUE(image) << h;
        for (size_t i = 0; i < gif.mIndices.size(); ++i)
            ASSERT_EQ(image->mBits[i], 0xFF000000u | gif.mPalette[gif.mIndices[i]]) << h << " " << i;
    }
}

TEST(GifDecoder, CutShortOrMalformedGivesNone) {
    GifBuilder gif = SampleGif(40, 30);
    std::vector<uint8_t> bytes = gif.Build();
    // Drop the end of the LZW data but keep the block structure intact.
    std::vector<uint8_t> shortLzw = bytes;
    size_t imageStart = 0;
    // The search starts past the 13-byte header and the 24-byte colour table, so colour bytes
    // can't be taken for the descriptor's ','.
    for (size_t i = 13 + 24; i < shortLzw.size(); ++i)
        if (shortLzw[i] == ',') {
            imageStart = i;
            break;
        }
    ASSERT_GT(imageStart, 0u);
    // The descriptor is 10 bytes, then the minimum code size. Offset 11 is therefore the first
    // sub-block's length, shortened here to 20 bytes of data that end long before 1200 pixels.
    size_t firstBlock = imageStart + 11;
    shortLzw[firstBlock] = 20;
    shortLzw.resize(firstBlock + 1 + 20);
    shortLzw.push_back(0);
    shortLzw.push_back(';');
    EXPECT_FALSE(IL::DecodeGIF(shortLzw.data(), shortLzw.size()));

    std::vector<uint8_t> zeroWidth = bytes;
    // Bytes 5 and 6 after the ',' hold the image width, after the left and top positions.
    zeroWidth[imageStart + 5] = 0;
    zeroWidth[imageStart + 6] = 0;
    EXPECT_FALSE(IL::DecodeGIF(zeroWidth.data(), zeroWidth.size()));
    const uint8_t notGif[] = {'G', 'I', 'F', '9', '0', 'a', 1, 0, 1, 0, 0, 0, 0};
    EXPECT_FALSE(IL::DecodeGIF(notGif, sizeof notGif));
}

TEST(TgaDecoder, OnlyTopLeft32BitWithAlphaIsAccepted) {
    std::vector<uint32_t> px = {0x80112233u, 0xFF445566u, 0x00778899u};
    std::vector<uint8_t> good = Tga(3, 1, px);
    auto image = IL::DecodeTGA(good.data(), good.size());
    ASSERT_TRUE(image);
    // Alpha and colour come back exactly as written; nothing is premultiplied.
    EXPECT_EQ(image->mBits, px);

    std::vector<uint8_t> withId = Tga(3, 1, px, 32, 0x28, 5);
    image = IL::DecodeTGA(withId.data(), withId.size());
    ASSERT_TRUE(image) << "the identification field is skipped";
    EXPECT_EQ(image->mBits, px);

    // Rejected, in order: bottom-left origin (0x08), no alpha bits (0x20), and 24 bits per pixel.
    for (auto bad : {Tga(3, 1, px, 32, 0x08), Tga(3, 1, px, 32, 0x20), Tga(3, 1, px, 24, 0x28)})
        EXPECT_FALSE(IL::DecodeTGA(bad.data(), bad.size()));
    good.pop_back();
    EXPECT_FALSE(IL::DecodeTGA(good.data(), good.size())) << "one byte short";
}

TEST(ImageFiles, ExtensionRulesAndSearchOrder) {
    TempDir dir;
    WriteFile(dir.File("pic.tga"), Marker(0xFF000001u));
    WriteFile(dir.File("pic.rc2"), ReadAll(FixturePath("rgba.rc2")));
    WriteFile(dir.File("other.rc2"), ReadAll(FixturePath("rgba.rc2")));
    WriteFile(dir.File("other.png"), ReadAll(FixturePath("rgba.rc2")));
    WriteFile(dir.File("photo.rc1"), ReadAll(FixturePath("photo.rc1")));

    // With no extension, both pic.tga and pic.rc2 exist, and the TGA marker shows which one wins.
    auto found = IL::LoadImageFile(dir.File("pic"), false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->mBits[0], 0xFF000001u) << ".tga comes first";
    auto png = IL::LoadImageFile(dir.File("other"), false);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->mWidth, 9);
    EXPECT_TRUE(IL::LoadImageFile(dir.File("photo"), false));
    EXPECT_TRUE(IL::LoadImageFile(dir.File("Pic.RC2"), false)) << "names and extensions compare without case";
    EXPECT_FALSE(IL::LoadImageFile(dir.File("other.png"), false)) << "PNG data is read from .rc2 only";
    EXPECT_FALSE(IL::LoadImageFile(dir.File("pic.bmp"), false));
    EXPECT_FALSE(IL::LoadImageFile(dir.File("missing"), false));
    // A dot in a folder name is not an extension.
    std::string dotted = dir.File("v1.0");
    std::filesystem::create_directories(dotted);
    WriteFile(dotted + "/pic.tga", Marker(0xFF000002u));
    // The backslash is accepted as a folder separator, and "v1.0" stays part of the folder name.
    auto inDotted = IL::LoadImageFile(dotted + "\\pic", false);
    ASSERT_TRUE(inDotted);
    EXPECT_EQ(inDotted->mBits[0], 0xFF000002u);
}

TEST(ImageFiles, AlphaCompanions) {
    TempDir dir;
    std::vector<uint32_t> colour(4, 0xFF102030u), alpha = {0xFF000000u, 0xFF00007Fu, 0xFF0000FFu, 0xFFFFFF00u};
    WriteFile(dir.File("sprite.tga"), Tga(2, 2, colour));
    WriteFile(dir.File("_sprite.tga"), Tga(2, 2, alpha));
    auto merged = IL::LoadImageFile(dir.File("sprite.tga"), true);
    ASSERT_TRUE(merged);
    // The companion's low (blue) byte becomes alpha: 0x00, 0x7F, 0xFF and 0x00. Red, green and
    // blue come from the colour picture.
    EXPECT_EQ(merged->mBits, (std::vector<uint32_t>{0x00102030u, 0x7F102030u, 0xFF102030u, 0x00102030u}));
    auto plain = IL::LoadImageFile(dir.File("sprite.tga"), false);
    EXPECT_EQ(plain->mBits, colour);

    // Sizes differ: the colour picture keeps its own alpha.
    WriteFile(dir.File("big.tga"), Tga(2, 2, std::vector<uint32_t>(4, 0x40FFFFFFu)));
    WriteFile(dir.File("_big.tga"), Tga(1, 1, {0xFF000000u}));
    auto unequal = IL::LoadImageFile(dir.File("big.tga"), true);
    ASSERT_TRUE(unequal);
    // The 1x1 companion doesn't match 2x2, so the colour picture's own alpha 0x40 stays.
    EXPECT_EQ(unequal->mBits[0], 0x40FFFFFFu);

    // Alpha alone, found as name + "_" (then searched by extension): the compose colour fills in
    // red, green and blue.
    WriteFile(dir.File("mask_.tga"), Tga(1, 2, {0xFF000080u, 0xFF0000FFu}));
    IL::SetAlphaComposeColor(0x123456);
    auto only = IL::LoadImageFile(dir.File("mask"), true);
    // Set back to white after the load so the colour set here doesn't reach later loads.
    IL::SetAlphaComposeColor(0xFFFFFF);
    ASSERT_TRUE(only) << "the whole given name with \"_\" appended";
    // The mask's low bytes 0x80 and 0xFF give alpha, and 0x123456 fills in the colour.
    EXPECT_EQ(only->mBits, (std::vector<uint32_t>{0x80123456u, 0xFF123456u}));
}

TEST(ImageFiles, DecodedPixelsMatchWhatImageMagickReads) {
    struct Case {
        const char* file;
        const char* reference;
        int tolerance;
    };
    // 16-bit channels are cut to their high byte here, where the reference rounds.
    const Case cases[] = {{"photo.rc1", "photo.rgba", 1},          {"grey.rc1", "grey.rgba", 1},
                          {"rgba.rc2", "rgba_png.rgba", 0},         {"pal.rc2", "pal_png.rgba", 0},
                          {"deep.rc2", "deep_png.rgba", 1},         {"interlaced.rc2", "interlaced_png.rgba", 0},
                          {"interlaced.gif", "interlaced_gif.rgba", 0}, {"trans.gif", "trans_gif.rgba", 0}};
    for (const Case& c : cases) {
        auto image = IL::LoadImageFile(FixturePath(c.file), false);
        ASSERT_TRUE(image) << c.file;
        ExpectMatchesReference(*image, c.reference, c.tolerance);
    }
}

TEST(ImageFiles, PngWriteReadRoundTrip) {
    TempDir dir;
    std::vector<uint32_t> px = {0x00000000u, 0x80FF0000u, 0xFF00FF00u, 0x120000FFu, 0xFFFFFFFFu, 0x7F7F7F7Fu};
    ASSERT_TRUE(IL::WritePNG(dir.File("out.rc2"), px.data(), 3, 2));
    auto back = IL::LoadImageFile(dir.File("out.rc2"), false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mWidth, 3);
    // An exact round trip, including the fully transparent pixel's zero colour and the translucent
    // ones.
    EXPECT_EQ(back->mBits, px);
    EXPECT_FALSE(IL::WritePNG(dir.File("no/such/folder/x.png"), px.data(), 3, 2));
    // A failed write leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no/such/folder/x.png.tmp")));
}
