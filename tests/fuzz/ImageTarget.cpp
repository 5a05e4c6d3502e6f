// A picture file as the game loads one (by name, the extension choosing the decoder), then turned
// into a memory image, drawn in the ways the game draws pictures, and palettized.

#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "tests/fuzz/FuzzSupport.h"

#ifndef ZOMLIX_FUZZ_IMAGE_EXT
#error "ZOMLIX_FUZZ_IMAGE_EXT names the extension this target feeds"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Fuzz::WriteScratch(std::string("picture") + ZOMLIX_FUZZ_IMAGE_EXT, data, size);
    std::unique_ptr<Vexa::ImageLib::Image> decoded = Vexa::ImageLib::LoadImageFile(path, false);
    if (!decoded) return 0;
    if (decoded->mWidth <= 0 || decoded->mHeight <= 0 ||
        decoded->mBits.size() != size_t(decoded->mWidth) * size_t(decoded->mHeight))
        __builtin_trap();  // a decoder handed out a picture that does not hold its pixels

    Vexa::MemoryImage picture;
    picture.SetBits(decoded->mBits.data(), decoded->mWidth, decoded->mHeight);
    Vexa::MemoryImage screen;
    screen.Create(64, 48);
    Vexa::Graphics g(&screen);
    const Vexa::Rect whole(0, 0, picture.GetWidth(), picture.GetHeight());
    g.DrawImage(&picture, -3, -2);
    g.DrawImage(&picture, Vexa::Rect(5, 5, 40, 30), whole);
    g.DrawImageF(&picture, 10.5f, 7.25f);
    g.DrawImageRotated(&picture, 32.0f, 24.0f, 0.7, picture.GetWidth() / 2.0f, picture.GetHeight() / 2.0f);
    g.SetColorizeImages(true);
    g.SetColor(Vexa::Color(200, 100, 50, 128));
    g.DrawImage(&picture, 1, 1);
    picture.Palettize();
    g.DrawImage(&picture, 2, 3);
    return 0;
}
