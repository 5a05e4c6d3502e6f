/*
 * Finds each DejaVu face through fontconfig, requires the match to be the exact expected file, and
 * opens it with FreeType the first time it is asked for. One instance, built on the first call to
 * instance(), holds a FreeType library and one entry per Face. ftFace, cairoFace and path all go
 * through entry(), which opens faces lazily, so they can be called in any order. Each entry opens
 * its file twice: one FreeType face for direct use, one wrapped as a cairo font face. The static
 * instance's destructor releases everything at program exit, finishing with fontconfig's cached
 * configuration.
 */
#include "tools/mediagen/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace mediagen {
namespace {

const char* patternFor(Face face) {
  switch (face) {
    case Face::Sans: return "DejaVu Sans:style=Book";
    case Face::SansBold: return "DejaVu Sans:style=Bold";
    case Face::SansCondensed: return "DejaVu Sans Condensed:style=Condensed";
    case Face::SansCondensedBold: return "DejaVu Sans Condensed:style=Condensed Bold";
    case Face::SerifBold: return "DejaVu Serif:style=Bold";
    case Face::SerifBoldItalic: return "DejaVu Serif:style=Bold Italic";
    case Face::SerifItalic: return "DejaVu Serif:style=Italic";
    case Face::Count: break;
  }
  // Face::Count is not a real face; it and any out-of-range value fall through the switch to this
  // throw, as in fileFor.
  throw std::logic_error("unknown face");
}

// The file each face must come from, so every machine sets the same letters.
const char* fileFor(Face face) {
  switch (face) {
    case Face::Sans: return "DejaVuSans.ttf";
    case Face::SansBold: return "DejaVuSans-Bold.ttf";
    case Face::SansCondensed: return "DejaVuSansCondensed.ttf";
    case Face::SansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case Face::SerifBold: return "DejaVuSerif-Bold.ttf";
    case Face::SerifBoldItalic: return "DejaVuSerif-BoldItalic.ttf";
    case Face::SerifItalic: return "DejaVuSerif-Italic.ttf";
    case Face::Count: break;
  }
  throw std::logic_error("unknown face");
}

std::string findFile(Face face) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternFor(face)));
  // Config substitution and then default substitution fill in the pattern before matching.
  // FcFontMatch returns its closest font even when the family is absent, which is why the file
  // name is checked below.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) throw std::runtime_error(std::string("no font for ") + patternFor(face));
  FcChar8* file = nullptr;
  std::string path;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
  FcPatternDestroy(match);
  const std::string wanted = fileFor(face);
  // The path is accepted only if it ends in the wanted name right after a '/', or is exactly that
  // name. So /usr/share/fonts/dejavu/DejaVuSans.ttf passes and .../MyDejaVuSans.ttf fails. An
  // empty path, left when FC_FILE is missing, is too short and also fails.
  if (path.size() < wanted.size() || path.compare(path.size() - wanted.size(), wanted.size(), wanted) != 0 ||
      (path.size() > wanted.size() && path[path.size() - wanted.size() - 1] != '/')) {
    throw std::runtime_error("the DejaVu fonts are needed (fonts-dejavu-core, fonts-dejavu-extra): no " + wanted);
  }
  return path;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&mLibrary) != 0) throw std::runtime_error("FreeType initialisation failed");
}

FontLibrary::~FontLibrary() {
  for (auto& e : mEntries) {
    // Each cairo face is released before the FreeType face it was created from.
    if (e.cairo != nullptr) cairo_font_face_destroy(e.cairo);
    if (e.ft != nullptr) FT_Done_Face(e.ft);
    if (e.cairoFt != nullptr) FT_Done_Face(e.cairoFt);
  }
  FT_Done_FreeType(mLibrary);
  FcFini();  // fontconfig keeps its configuration cached until told to let it go
}

FontLibrary::Entry& FontLibrary::entry(Face face) {
  Entry& e = mEntries[int(face)];
  // A null ft marks a face not yet opened. If findFile throws, ft stays null and the next call
  // tries again.
  if (e.ft == nullptr) {
    e.path = findFile(face);
    if (FT_New_Face(mLibrary, e.path.c_str(), 0, &e.ft) != 0) throw std::runtime_error("cannot open " + e.path);
    // A second face from the same file goes to cairo, so sizes that our own rendering sets on ft
    // never reach cairo's copy.
    if (FT_New_Face(mLibrary, e.path.c_str(), 0, &e.cairoFt) != 0) throw std::runtime_error("cannot open " + e.path);
    e.cairo = cairo_ft_font_face_create_for_ft_face(e.cairoFt, 0);
  }
  return e;
}

FT_Face FontLibrary::ftFace(Face face) { return entry(face).ft; }
cairo_font_face_t* FontLibrary::cairoFace(Face face) { return entry(face).cairo; }
const std::string& FontLibrary::path(Face face) { return entry(face).path; }

}  // namespace mediagen
