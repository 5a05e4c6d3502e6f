// The largest pictures and font sizes the limits allow still load and draw; one step beyond is
// refused without harm.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <jpeglib.h>

#include "framework/InputLimits.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "tests/framework/graphics/FontFixture.h"

namespace {

using namespace Vexa;
namespace IL = Vexa::ImageLib;

std::vector<uint8_t> FlatTga(int w, int h) {
    std::vector<uint8_t> out(18 + size_t(w) * h * 4, 0x7F);
    const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8),
                                uint8_t(h), uint8_t(h >> 8), 32, 0x28};
    std::copy(std::begin(header), std::end(header), out.begin());
    return out;
}

// A progressive colour JPEG without chroma subsampling: the form whose decoding needs the most
// memory for its size (every coefficient of the picture is kept until the last scan).
std::vector<uint8_t> FlatProgressiveJpeg(int w, int h) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(w) * 3, 90);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

TEST(InputLimits, LargestLegalPicturesLoadAndOneMoreIsRefused) {
    const int side = 4096;  // side x side is exactly the pixel limit
    static_assert(int64_t(4096) * 4096 == Limits::kMaxImagePixels);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::unique_ptr<IL::Image> (*decode)(const uint8_t*, size_t);
        bool loads;
    };
    const Case cases[] = {
        {"widest TGA", FlatTga(Limits::kMaxImageDimension, 1), IL::DecodeTGA, true},
        {"TGA a pixel too wide", FlatTga(Limits::kMaxImageDimension + 1, 1), IL::DecodeTGA, false},
        {"TGA of the most pixels", FlatTga(side, side), IL::DecodeTGA, true},
        {"TGA a row too many", FlatTga(side, side + 1), IL::DecodeTGA, false},
        {"progressive JPEG of the most pixels", FlatProgressiveJpeg(side, side), IL::DecodeJPEG, true},
        {"progressive JPEG a row too many", FlatProgressiveJpeg(side, side + 1), IL::DecodeJPEG, false},
    };
    for (const Case& c : cases) {
        auto image = c.decode(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(image != nullptr, c.loads) << c.what;
        if (image && c.loads) {
            EXPECT_EQ(image->mBits.size(), size_t(image->mWidth) * size_t(image->mHeight));
        }
    }
}

TEST(InputLimits, FontDrawsAtTheLargestPointSize) {
    FontTestApp app;
    FontFolder folder;
    ImageFont font(&app, folder.Write("font.txt", R"(
SetDefaultPointSize 10;
CreateLayer Main;
LayerSetImage Main 'glyphs.rc2';
LayerSetPointSize Main 10;
LayerSetImageMap Main ('A' 'B') ((0 0 8 8) (8 0 8 8));
LayerSetCharWidths Main ('A' 'B') (8 8);
LayerSetAscent Main 8;
)"));
    ASSERT_TRUE(font.IsLoaded()) << (app.mErrors.empty() ? "" : app.mErrors[0]);
    font.SetPointSize(Limits::kMaxFontPointSize + 50);
    EXPECT_EQ(font.GetPointSize(), Limits::kMaxFontPointSize);
    const int glyph = 8 * Limits::kMaxFontPointSize / 10;
    EXPECT_EQ(font.StringWidth("AB"), 2 * glyph);

    MemoryImage screen;
    screen.Create(64, 64);
    Graphics g(&screen);
    font.DrawString(&g, -glyph + 32, glyph - 32, "AB", Color::White(), Rect(0, 0, 64, 64));
    // The right edge of A's scaled red glyph and the left edge of B's green one meet mid-screen.
    const uint32_t a = screen.GetBits()[32 * 64 + 30], b = screen.GetBits()[32 * 64 + 33];
    EXPECT_TRUE((a >> 16 & 0xFF) > 0xF0 && (a >> 8 & 0xFF) < 0x10) << std::hex << a;
    EXPECT_TRUE((b >> 8 & 0xFF) > 0xF0 && (b >> 16 & 0xFF) < 0x10) << std::hex << b;

    // Far beyond the glyph picture limit the layer is left out: nothing is measured or drawn.
    font.SetScale(Limits::kMaxFontScale);
    EXPECT_EQ(font.StringWidth("AB"), 0);
}

} // namespace
