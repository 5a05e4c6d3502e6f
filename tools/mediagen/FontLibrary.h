#pragma once
// The DejaVu typefaces every picture and bitmap font is set in, found through fontconfig and
// opened with FreeType. One library per run; faces live until the end of the program.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace mediagen {

enum class Face { Sans, SansBold, SansCondensed, SansCondensedBold, SerifBold, SerifBoldItalic, SerifItalic, Count };

class FontLibrary {
 public:
  static FontLibrary& instance();
  FT_Face ftFace(Face face);
  cairo_font_face_t* cairoFace(Face face);
  const std::string& path(Face face);

 private:
  FontLibrary();
  ~FontLibrary();
  struct Entry {
    std::string path;
    FT_Face ft = nullptr;       // for our own glyph rendering
    FT_Face cairoFt = nullptr;  // owned by cairo's use only, so sizes never clash
    cairo_font_face_t* cairo = nullptr;
  };
  Entry& entry(Face face);
  FT_Library mLibrary = nullptr;
  Entry mEntries[int(Face::Count)];
};

}  // namespace mediagen
