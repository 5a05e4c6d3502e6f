// Text measuring and drawing with a two-layer image font (a face and an offset shadow), in
// characters per second, on a 60-character line drawn into an 800x600 picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace {

// The chars/s counters count kLine.size() characters per iteration.
const std::string kLine = "The quick brown fox jumps over the lazy dog by the river bank";

// Builds a font once in a temporary folder: a PNG strip of 96 glyph cells, a text description that
// maps characters to cells, the ImageFont loaded from it, and an 800x600 target picture.
struct FontBenchFixture {
    FontBenchFixture() {
        char tmpl[] = "/tmp/vexa-fontbench-XXXXXX";
        // mkdtemp replaces the XXXXXX in tmpl with a unique name and creates that folder.
        folder = mkdtemp(tmpl);
        // 96 glyph cells of 12x16 with soft edges, so blits take the alpha path.
        const int cw = 12, ch = 16, n = 96;
        std::vector<uint32_t> px(static_cast<size_t>(cw) * n * ch);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw * n; ++x) {
                int lx = x % cw;
                // Each cell's border pixels (first and last column, top and bottom row) get alpha
                // 0x80 and the rest 0xFF; every pixel is white.
                uint32_t a = (lx == 0 || lx == cw - 1 || y == 0 || y == ch - 1) ? 0x80 : 0xFF;
                px[static_cast<size_t>(y) * cw * n + x] = (a << 24) | 0xFFFFFF;
            }
        std::vector<uint8_t> png;
        Vexa::ImageLib::EncodePNG(px.data(), cw * n, ch, png);
        std::ofstream(folder + "/glyphs.rc2", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::string chars, rects, widths;
        for (int i = 0; i < n; ++i) {
            // The cells hold the character codes 32 to 127 in order.
            char c = static_cast<char>(32 + i);
            // A single quote or backslash is wrapped in double quotes, with the backslash doubled.
            // Anything else goes in single quotes, with a double quote escaped, so 'A' stays 'A'
            // and ' becomes "'".
            std::string q = (c == '\'' || c == '\\') ? std::string("\"") + (c == '\\' ? "\\\\" : "'") + "\""
                                                     : std::string("'") + (c == '"' ? "\\\"" : std::string(1, c)) + "'";
            chars += q + " ";
            // Cell i is the rectangle (i*12 0 12 16); i = 2 gives (24 0 12 16).
            rects += "(" + std::to_string(i * cw) + " 0 " + std::to_string(cw) + " " + std::to_string(ch) + ") ";
            // Every advance is 11, one less than the 12-pixel cell width.
            widths += "11 ";
        }
        // The Shadow layer is created from Face, offset 2 pixels right and down, colour-multiplied
        // to black at half strength, and given base order -1.
        std::ofstream(folder + "/font.txt") << "SetDefaultPointSize 12;\nDefine Chars (" << chars << ");\n"
                                            << "CreateLayer Face;\nLayerSetImage Face 'glyphs.rc2';\n"
                                            << "LayerSetImageMap Face Chars (" << rects << ");\n"
                                            << "LayerSetCharWidths Face Chars (" << widths << ");\n"
                                            << "LayerSetAscent Face 13;\nLayerSetKerningPairs Face ('Th' 'ov') (-1 -1);\n"
                                            << "CreateLayerFrom Shadow Face;\nLayerSetOffset Shadow (2 2);\n"
                                            << "LayerSetColorMult Shadow (0 0 0 0.5);\nLayerSetBaseOrder Shadow -1;\n";
        // The font reads font.txt and glyphs.rc2 from the folder, so both files must be written
        // before this line.
        font = std::make_unique<Vexa::ImageFont>(&app, folder + "/font.txt");
        screen.Create(800, 600);
    }
    // Removes the temporary folder when the static fixture is destroyed at program exit.
    ~FontBenchFixture() { std::system(("rm -rf " + folder).c_str()); }
    Vexa::VexaAppBase app;
    std::string folder;
    std::unique_ptr<Vexa::ImageFont> font;
    Vexa::MemoryImage screen;
};

FontBenchFixture& Fixture() {
    // Built on first use and shared by both benchmarks, which keeps file writing and font loading
    // out of their timed loops.
    static FontBenchFixture f;
    return f;
}

void BM_ImageFontStringWidth(benchmark::State& state) {
    auto& f = Fixture();
    // DoNotOptimize keeps the width computation from being dropped as unused.
    for (auto _ : state) benchmark::DoNotOptimize(f.font->StringWidth(kLine));
    state.counters["chars/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kLine.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImageFontStringWidth);

void BM_ImageFontDrawString(benchmark::State& state) {
    auto& f = Fixture();
    // Draws into the shared 800x600 screen; each pass draws the line at (20, 300) over the
    // previous one.
    Vexa::Graphics g(&f.screen);
    g.SetFont(f.font.get());
    g.SetColor(Vexa::Color(255, 220, 120, 255));
    for (auto _ : state) g.DrawString(kLine, 20, 300);
    state.counters["chars/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kLine.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImageFontDrawString);

} // namespace
