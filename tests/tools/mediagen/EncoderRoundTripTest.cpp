// The generator's own TGA and GIF writers against the game's decoders, on pictures built to
// reach their corners: a full 256-entry palette with a transparent index and long enough data
// for the LZW table to fill and restart.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/graphics/imagelib/ImageLib.h"
#include "tools/mediagen/ImageEncoders.h"

namespace mediatest {
namespace {

using mediagen::Picture;

// A fixed linear congruential sequence gives the same picture on every run; its upper 16 bits pick
// an index below `colours`. The index times 0x010101, XORed with index << 16, cancels the top
// colour byte, so distinct indices stay distinct colours: 5 gives 0xFF000505. With `transparent`,
// index 0 becomes the all-zero pixel.
Picture noisyPalettePicture(int w, int h, int colours, bool transparent) {
  Picture p(w, h);
  uint32_t state = 12345;
  for (auto& px : p.pixels) {
    state = state * 1664525u + 1013904223u;
    const uint32_t index = (state >> 16) % uint32_t(colours);
    px = (transparent && index == 0) ? 0u : 0xFF000000u | (index * 0x010101u ^ (index << 16));
  }
  return p;
}

TEST(EncoderRoundTrip, GifKeepsEveryPixelAcrossTableRestarts) {
  for (bool transparent : {false, true}) {
    // With transparency, 256 indices fill the palette, index 0 being transparent; without it, 255
    // opaque colours. At 300 x 200 there are 60000 noisy pixels.
    const Picture p = noisyPalettePicture(300, 200, transparent ? 256 : 255, transparent);
    const auto bytes = mediagen::encodeGif(p);
    auto image = Vexa::ImageLib::DecodeGIF(bytes.data(), bytes.size());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->mWidth, 300);
    ASSERT_EQ(image->mHeight, 200);
    EXPECT_TRUE(image->mBits == p.pixels) << "transparent " << transparent;
  }
}

TEST(EncoderRoundTrip, GifOfOnePixelAndOfOneColour) {
  // The smallest picture and a flat one, the two cases with the least for the encoder to work on.
  for (const Picture& p : {Picture(1, 1, 0xFF123456), Picture(64, 64, 0xFF000000)}) {
    const auto bytes = mediagen::encodeGif(p);
    auto image = Vexa::ImageLib::DecodeGIF(bytes.data(), bytes.size());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->mBits == p.pixels);
  }
}

TEST(EncoderRoundTrip, GifRefusesMoreColoursThanItsPaletteHolds) {
  // 300 distinct indices are more than the 256 a GIF palette holds.
  EXPECT_THROW(mediagen::encodeGif(noisyPalettePicture(64, 64, 300, false)), std::runtime_error);
}

TEST(EncoderRoundTrip, TgaKeepsEveryPixelIncludingAlpha) {
  Picture p(37, 11);
  // Multiplying by 2654435761 spreads the index across all 32 bits, so alpha differs from pixel to
  // pixel.
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint32_t(i * 2654435761u);
  const auto bytes = mediagen::encodeTga(p);
  auto image = Vexa::ImageLib::DecodeTGA(bytes.data(), bytes.size());
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->mBits == p.pixels);
}

TEST(EncoderRoundTrip, PngKeepsEveryPixelAndJpegKeepsTheShape) {
  Picture p(40, 30);
  // Every seventh pixel is 0; the rest have alpha 0x80 and a colour from the index.
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint32_t(i % 7 == 0 ? 0 : 0x80000000u | (i * 0x10203u & 0xFFFFFF));
  // Fully transparent pixels keep no colour.
  const auto png = mediagen::encodePng(p);
  auto image = Vexa::ImageLib::DecodePNG(png.data(), png.size());
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->mBits == p.pixels);
  // JPEG is lossy, so only the decoded width and height are compared.
  const auto grey = mediagen::encodeJpegAlpha(p, 95);
  auto alpha = Vexa::ImageLib::DecodeJPEG(grey.data(), grey.size());
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->mWidth, 40);
  EXPECT_EQ(alpha->mHeight, 30);
}

}  // namespace
}  // namespace mediatest
