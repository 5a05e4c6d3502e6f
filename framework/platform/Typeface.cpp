/*
 * Opens system fonts and measures and draws single-byte text with FreeType. Fontconfig picks a
 * scalable file for a family, weight and slant. Open loads that face at a pixel size and derives
 * ascent, descent and underline metrics. MeasureText and RenderText step a pen in 26.6 fixed
 * point, adding kerning and glyph advances. Each FreeType call runs under one global mutex shared
 * by every Typeface. ScreenDpiY gives the display's vertical DPI, or 96.
 */
#include "framework/platform/Typeface.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>

#include "framework/platform/PlatformWindow.h"

namespace Vexa {
namespace {

std::mutex gFreeTypeLock;  // FreeType's library object is not thread-safe
FT_Library gLibrary = nullptr;

FT_Library Library() {
    // Created lazily on first use. Every caller holds gFreeTypeLock at that point.
    if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) gLibrary = nullptr;
    return gLibrary;
}

// The design's face names mapped to the generic families fontconfig knows best.
std::string FamilyFor(const std::string& name) {
    if (name == "SansSerif" || name == "MS Sans Serif") return "sans-serif";
    if (name == "Courier New" || name == "Courier") return "monospace";
    if (name == "Times New Roman") return "serif";
    return name;
}

// FcFontMatch returns the closest installed font, so an unknown family still gets some file. index
// picks the face inside a font collection.
std::string FindFontFile(const std::string& family, bool bold, bool italic, int& index) {
    index = 0;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FamilyFor(family).c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

} // namespace

struct Typeface::Impl {
    FT_Face mFace = nullptr;
};

Typeface::~Typeface() {
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    if (mImpl && mImpl->mFace) FT_Done_Face(mImpl->mFace);
}

std::unique_ptr<Typeface> Typeface::Open(const std::string& family, int pixelSize, bool bold, bool italic) {
    if (pixelSize <= 0) return nullptr;
    int index = 0;
    std::string path = FindFontFile(family, bold, italic, index);
    if (path.empty()) return nullptr;
    // The lock is taken only after the fontconfig search, which does not touch the FreeType
    // library object.
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    FT_Library lib = Library();
    if (!lib) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), index, &face) != 0) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<Typeface> tf(new Typeface());
    tf->mImpl = std::make_unique<Impl>();
    tf->mImpl->mFace = face;
    tf->mPixelSize = pixelSize;
    tf->mFilePath = path;
    const FT_Size_Metrics& m = face->size->metrics;
    // Metrics are in 26.6 fixed point, and +63 >> 6 rounds up. For example, an ascender of 1000/64
    // = 15.6 px gives 16.
    tf->mAscent = static_cast<int>((m.ascender + 63) >> 6);
    tf->mDescent = static_cast<int>((-m.descender + 63) >> 6);
    if (FT_IS_SCALABLE(face)) {
        // Converts font units to pixels. underline_position is negative below the baseline, so the
        // negated value counts pixels downward. For example -100 at 16 ppem and 1000 units per EM
        // gives lround(1.6) = 2.
        tf->mUnderlinePos = static_cast<int>(std::lround(-face->underline_position * (double)m.y_ppem / face->units_per_EM));
        tf->mUnderlineThickness =
            std::max(1, static_cast<int>(std::lround(face->underline_thickness * (double)m.y_ppem / face->units_per_EM)));
    }
    return tf;
}

int Typeface::MeasureText(const std::string& text) {
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    FT_Face face = mImpl->mFace;
    long pen = 0;
    FT_UInt previous = 0;
    // Each byte is looked up as its own character code, so a multi-byte UTF-8 character becomes
    // several lookups.
    for (unsigned char ch : text) {
        FT_UInt glyph = FT_Get_Char_Index(face, ch);
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector k;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
        }
        // A glyph that fails to load adds no width.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x;
        previous = glyph;
    }
    // +32 >> 6 rounds the 26.6 total to the nearest pixel.
    return static_cast<int>((pen + 32) >> 6);
}

void Typeface::RenderText(const std::string& text, int x, int baselineY,
                          const std::function<void(int, int, uint8_t)>& plot) {
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    FT_Face face = mImpl->mFace;
    // The pen starts at x in 26.6 units so kerning fractions add up without rounding loss.
    long pen = static_cast<long>(x) << 6;
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        FT_UInt glyph = FT_Get_Char_Index(face, ch);
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector k;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
        }
        // Set before loading, so kerning still uses this glyph even if its load fails.
        previous = glyph;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // The pen is rounded to a whole pixel before the glyph's left bearing is added.
        const int left = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
        const int top = baselineY - slot->bitmap_top;
        // Only 8-bit gray bitmaps are drawn. Other pixel modes draw nothing but still move the pen
        // forward.
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (unsigned row = 0; row < bm.rows; ++row) {
                const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
                for (unsigned col = 0; col < bm.width; ++col)
                    if (line[col]) plot(left + static_cast<int>(col), top + static_cast<int>(row), line[col]);
            }
        }
        pen += slot->advance.x;
    }
}

int ScreenDpiY() {
    // 96 is returned when there is no display or the video layer cannot start.
    if (!PlatformHasDisplay() || !PlatformInitVideo()) return 96;
    float vdpi = 0;
    // Uses display 0's vertical DPI. A failed query or a non-positive value also gives 96.
    if (SDL_GetDisplayDPI(0, nullptr, nullptr, &vdpi) != 0 || vdpi <= 0) return 96;
    return static_cast<int>(std::lround(vdpi));
}

} // namespace Vexa
