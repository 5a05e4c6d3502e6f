/*
 * Checks the image decoders against damaged input: every truncated prefix of a known-good sample
 * must be refused, and random bit flips must either be refused or give an image whose pixel count
 * matches its size. Samples pairs each fixture file, plus a GIF and a TGA built in memory, with
 * its decoder. Both tests use fixed seeds, so any failure repeats.
 */
#include <gtest/gtest.h>

#include <random>

#include "GifBuilder.h"
#include "GraphicsTestUtil.h"
#include "framework/graphics/imagelib/ImageLib.h"

using namespace Vexa;
using namespace Vexa::Test;
namespace IL = Vexa::ImageLib;

namespace {

using Decode = std::unique_ptr<IL::Image> (*)(const uint8_t*, size_t);

struct Sample {
    const char* name;
    Decode decode;
    std::vector<uint8_t> bytes;
    // For the GIFs this is 1: the truncation loop never requires a decode to fail when only the
    // last byte is missing.
    size_t optionalTail;  // trailing bytes a decoder may do without
};

std::vector<Sample> Samples() {
    std::vector<Sample> out;
    auto file = [](const char* name) {
        std::vector<uint8_t> b;
        IL::ReadFileBytes(FixturePath(name), b);
        return b;
    };
    out.push_back({"photo.rc1", IL::DecodeJPEG, file("photo.rc1"), 0});
    out.push_back({"grey.rc1", IL::DecodeJPEG, file("grey.rc1"), 0});
    out.push_back({"rgba.rc2", IL::DecodePNG, file("rgba.rc2"), 0});
    out.push_back({"pal.rc2", IL::DecodePNG, file("pal.rc2"), 0});
    out.push_back({"interlaced.rc2", IL::DecodePNG, file("interlaced.rc2"), 0});
    out.push_back({"interlaced.gif", IL::DecodeGIF, file("interlaced.gif"), 1});
    GifBuilder gif;
    gif.mWidth = 9;
    gif.mHeight = 7;
    gif.mPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    gif.mTransparent = 2;
    // 63 = 9 x 7 indices cycle through the four palette entries, so the transparent index 2
    // appears throughout.
    for (int i = 0; i < 63; ++i) gif.mIndices.push_back(uint8_t(i % 4));
    out.push_back({"built.gif", IL::DecodeGIF, gif.Build(), 1});
    // An 18-byte header for an uncompressed true-colour image 3 wide and 2 high at 32 bits,
    // followed by the 3 x 2 x 4 = 24 pixel bytes.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 32, 0x28};
    for (int i = 0; i < 24; ++i) tga.push_back(uint8_t(i * 11));
    out.push_back({"built.tga", IL::DecodeTGA, tga, 0});
    return out;
}

} // namespace

// Run under the sanitizer build, these also show that no decoder reads outside its buffer.
TEST(DecoderRobustness, EveryTruncationIsRefused) {
    for (const Sample& s : Samples()) {
        ASSERT_FALSE(s.bytes.empty()) << s.name;
        // The whole sample must decode, otherwise the refusals below would show nothing.
        ASSERT_TRUE(s.decode(s.bytes.data(), s.bytes.size())) << s.name;
        for (size_t n = 0; n + s.optionalTail < s.bytes.size(); ++n) {
            // An exact-size heap copy, so reading one byte too far is caught.
            std::unique_ptr<uint8_t[]> cut(new uint8_t[n ? n : 1]);
            std::copy(s.bytes.begin(), s.bytes.begin() + long(n), cut.get());
            EXPECT_FALSE(s.decode(cut.get(), n)) << s.name << " cut to " << n;
        }
    }
}

TEST(DecoderRobustness, FlippedBitsNeverCrash) {
    std::mt19937 rng(1234);
    for (const Sample& s : Samples()) {
        ASSERT_FALSE(s.bytes.empty()) << s.name;
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = s.bytes;
            // One to four flipped bits per round, each at a random byte and bit.
            int flips = 1 + int(rng() % 4);
            for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] ^= uint8_t(1u << (rng() % 8));
            auto image = s.decode(bytes.data(), bytes.size());
            if (image) {
                ASSERT_GT(image->mWidth, 0);
                ASSERT_EQ(image->mBits.size(), size_t(image->mWidth) * size_t(image->mHeight)) << s.name;
            }
        }
    }
    // Sizes that would need absurd memory are refused before allocation.
    std::vector<uint8_t> huge = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 0x28};
    // The same header with width and height 65535 would need about 17 GB at 4 bytes a pixel.
    EXPECT_FALSE(IL::DecodeTGA(huge.data(), huge.size()));
}
