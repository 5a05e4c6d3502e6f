// A font descriptor as the game loads one (from a file beside its glyph pictures), then measured
// and drawn at the default and other point sizes, scales and tags.

#include <cstdint>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// No window and no message boxes: a descriptor error is only counted.
class FuzzApp : public Vexa::VexaAppBase {
public:
    FuzzApp() { mSingleInstanceEnabled = false; }
    void ShowFatalError(const std::string&) override { ++mErrors; }
    int mErrors = 0;
};

FuzzApp* gApp = nullptr;

// Glyph pictures under the names the game's descriptors use, at their sizes: a few colours in
// cells with soft edges, so palettizing and blending both have work.
void WriteGlyphPictures() {
    struct Picture {
        const char* name;
        int width, height;
    };
    const Picture pictures[] = {{"font1", 512, 52}, {"font2", 1024, 335}, {"font3", 512, 305}, {"font5", 512, 108},
                                {"glyphs", 64, 16}};
    for (const Picture& p : pictures) {
        std::vector<uint32_t> px(size_t(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint32_t alpha = (x % 8 == 0 || y % 8 == 0) ? 0x80u : 0xFFu;
                px[size_t(y) * p.width + x] = (alpha << 24) | ((x / 8 % 2) ? 0xFFFFFFu : 0x204080u);
            }
        std::vector<uint8_t> png;
        Vexa::ImageLib::EncodePNG(px.data(), p.width, p.height, png);
        Fuzz::WriteScratch(std::string(p.name) + ".rc2", png.data(), png.size());
    }
}

void Use(Vexa::ImageFont& font, Vexa::Graphics& g) {
    static const std::string kText = "The Quick brown FOX, 0123456789! \"ABBA\" ~{|}";
    int width = 0;
    std::vector<Vexa::Rect> rects;
    font.StringWidth(kText);
    font.CharWidthKern('B', 'A');
    font.GetAscent();
    font.GetLineSpacing();
    font.DrawStringEx(&g, 4, 40, kText, Vexa::Color(255, 220, 0, 200), Vexa::Rect(0, 0, 160, 60), &rects, &width);
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    font.DrawString(&g, -20, 20, all, Vexa::Color::White(), Vexa::Rect(0, 0, 160, 60));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Headless();
    gApp = new FuzzApp();
    WriteGlyphPictures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Fuzz::WriteScratch("font.txt", data, size);
    Vexa::ImageFont font(gApp, path);
    Vexa::MemoryImage screen;
    screen.Create(160, 60);
    Vexa::Graphics g(&screen);
    Use(font, g);
    if (!font.IsLoaded()) return 0;
    const int base = font.GetDefaultPointSize();
    Vexa::ImageFont copy(font);
    copy.SetPointSize(base / 2 + 1);
    copy.AddTag("shadow");
    Use(copy, g);
    copy.SetPointSize(base);
    copy.SetScale(1.5);
    copy.RemoveTag("shadow");
    Use(copy, g);
    return 0;
}
