// The desktop icons: a square PNG at every usual size, round-cornered (transparent corners, an
// opaque middle), and a scalable SVG made of shapes rather than an embedded picture.
#include <gtest/gtest.h>

#include <string>

#include "MediaFolder.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace mediatest {
namespace {

TEST(MediaIcons, EverySizeIsASquareRoundedTile) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const auto bytes = readBytes(iconDir() / "hicolor" / name / "apps" / (std::string(kIconName) + ".png"));
    auto image = Vexa::ImageLib::DecodePNG(bytes.data(), bytes.size());
    ASSERT_NE(image, nullptr) << name;
    ASSERT_EQ(image->mWidth, size) << name;
    ASSERT_EQ(image->mHeight, size) << name;
    auto alpha = [&](int x, int y) { return image->mBits[size_t(y) * size_t(size) + size_t(x)] >> 24; };
    EXPECT_EQ(alpha(0, 0), 0u) << name;
    EXPECT_EQ(alpha(size - 1, size - 1), 0u) << name;
    EXPECT_EQ(alpha(size / 2, size / 2), 255u) << name;
  }
}

TEST(MediaIcons, ScalableIconIsVectorSvg) {
  const auto bytes = readBytes(iconDir() / "hicolor/scalable/apps" / (std::string(kIconName) + ".svg"));
  const std::string svg(bytes.begin(), bytes.end());
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"256"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos) << "a raster fallback crept into the SVG";
}

}  // namespace
}  // namespace mediatest
