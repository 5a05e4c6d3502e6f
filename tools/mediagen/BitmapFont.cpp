/*
 * Builds a layered bitmap font. Every glyph of the character set is rendered once with FreeType
 * into a coverage map. Each layer then shelf-packs its own padded copy of every glyph into a
 * single atlas picture and paints it with an optional disc dilation and a baked vertical colour
 * gradient. A text descriptor lists each layer's rectangles, offsets, widths, colour settings and
 * kerning pairs. All placement finishes before any painting, because the atlas height comes from
 * the last shelf; the advance and kerning tables filled here are what measure reads back.
 */
#include "tools/mediagen/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace mediagen {
namespace {

// Every printable ASCII character except the backslash, which the descriptor language uses
// as its escape character.
std::string characterSet() {
  std::string s;
  // Codes 32 to 126 give 95 characters and dropping the backslash leaves 94; this order is the
  // order of every list written to the descriptor.
  for (int c = 32; c < 127; ++c) {
    if (c != '\\') s += char(c);
  }
  return s;
}

// The single quote cannot sit inside single quotes, so it alone is wrapped in double quotes.
std::string quoted(char c) {
  if (c == '\'') return "\"'\"";
  return std::string("'") + c + "'";
}

// One glyph's coverage as fractions 0 to 1 in row-major order, with FreeType's placement metrics
// in whole pixels.
struct Coverage {
  int width = 0;
  int height = 0;
  int left = 0;  // pen to left edge
  int top = 0;   // baseline to top edge
  int advance = 0;
  std::vector<float> alpha;
  // Outside the bitmap reads as empty coverage, so dilation and padded rectangles can sample past
  // the edges.
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return alpha[size_t(y) * size_t(width) + size_t(x)];
  }
};

Coverage render(FT_Face face, char c) {
  // Renders at the face's current pixel size with light hinting; a failed load throws and aborts
  // the whole build.
  if (FT_Load_Char(face, FT_ULong(uint8_t(c)), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    throw std::runtime_error(std::string("cannot render glyph ") + c);
  }
  const FT_GlyphSlot g = face->glyph;
  Coverage cov;
  cov.width = int(g->bitmap.width);
  cov.height = int(g->bitmap.rows);
  cov.left = g->bitmap_left;
  cov.top = g->bitmap_top;
  // The advance is in 26.6 fixed point, so dividing by 64 and rounding gives whole pixels, e.g.
  // 640 becomes 10.
  cov.advance = int(std::lround(g->advance.x / 64.0));
  cov.alpha.resize(size_t(cov.width) * size_t(cov.height));
  for (int y = 0; y < cov.height; ++y) {
    for (int x = 0; x < cov.width; ++x) {
      // Source rows are stepped by the absolute pitch, which can exceed the width, and each byte 0
      // to 255 becomes a fraction.
      cov.alpha[size_t(y) * size_t(cov.width) + size_t(x)] =
          g->bitmap.buffer[size_t(y) * size_t(std::abs(g->bitmap.pitch)) + size_t(x)] / 255.0f;
    }
  }
  return cov;
}

// Grows the glyph's coverage by a disc of the given radius (a soft-edged dilation).
float grown(const Coverage& cov, int x, int y, double radius) {
  // With no radius the glyph is sampled as is.
  if (radius <= 0) return cov.at(x, y);
  const int r = int(std::ceil(radius));
  float best = 0;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const double d = std::sqrt(double(dx * dx + dy * dy));
      // A neighbour has full weight out to radius minus 0.5 and none at radius plus 0.5; the
      // result is the largest weighted coverage, e.g. radius 2 gives distance 2 weight 0.5 and
      // distance 3 weight 0.
      const double w = std::clamp(radius + 0.5 - d, 0.0, 1.0);
      if (w <= 0) continue;
      best = std::max(best, float(cov.at(x + dx, y + dy) * w));
    }
  }
  return best;
}

// Blends channel by channel with t clamped to 0..1, so t = 0 gives a and t = 1 gives b; the alpha
// byte is left 0 so the caller can OR in its own.
uint32_t mix(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [t](int x, int y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return argb(0, ch(redOf(a), redOf(b)), ch(greenOf(a), greenOf(b)), ch(blueOf(a), blueOf(b)));
}

// One layer's rectangle for a glyph, padding included, and the offset from the pen (x) and from
// the top of the line at the ascent (y) to its corner; blank glyphs keep all zeros.
struct Placed {
  int x = 0, y = 0, w = 0, h = 0;
  int offsetX = 0, offsetY = 0;
};

// E.g. {1, 0.5} becomes (1.000 0.500).
std::string fractions(const std::vector<double>& v) {
  std::string s = "(";
  for (size_t i = 0; i < v.size(); ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.3f", i ? " " : "", v[i]);
    s += buf;
  }
  return s + ")";
}

}  // namespace

BuiltFont buildFont(const FontRecipe& recipe) {
  FT_Face face = FontLibrary::instance().ftFace(recipe.face);
  // The size must be set before rendering, because every metric read from face later depends on
  // it.
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(recipe.pixelSize));
  const std::string chars = characterSet();
  std::map<char, Coverage> glyphs;
  for (char c : chars) glyphs[c] = render(face, c);
  // The ascent is in whole pixels; every rectangle's y offset is measured down from it.
  const int ascent = int(std::lround(face->size->metrics.ascender / 64.0));
  // The top of H serves as the cap height for the gradient.
  const int capTop = glyphs['H'].top;

  // Shelf-pack every layer's glyphs into one picture.
  const int atlasWidth = recipe.pixelSize > 32 ? 1024 : 512;
  // Atlas width is 1024 above 32 pixels, otherwise 512; there is one placement map per layer.
  std::vector<std::map<char, Placed>> placed(recipe.layers.size());
  // Pen and shelf carry across layers, so later layers continue on the same shelves of the one
  // picture.
  int penX = 0, penY = 0, shelf = 0;
  for (size_t l = 0; l < recipe.layers.size(); ++l) {
    // Padding is the outline radius rounded up plus one, so a dilated edge fits; e.g. grow 2.2
    // gives pad 4, and a 10×12 glyph takes 18×20.
    const int pad = int(std::ceil(recipe.layers[l].grow)) + 1;
    for (char c : chars) {
      const Coverage& g = glyphs[c];
      Placed p;
      // Glyphs with an empty bitmap take no atlas room.
      if (g.width > 0 && g.height > 0) {
        p.w = g.width + 2 * pad;
        p.h = g.height + 2 * pad;
        if (penX + p.w > atlasWidth) {
          penX = 0;
          // A new shelf starts one pixel below the tallest glyph of the previous shelf.
          penY += shelf + 1;
          shelf = 0;
        }
        p.x = penX;
        p.y = penY;
        penX += p.w + 1;
        shelf = std::max(shelf, p.h);
        p.offsetX = g.left - pad;
        p.offsetY = ascent - g.top - pad;
      }
      placed[l][c] = p;
    }
  }
  BuiltFont out;
  // Height is the last shelf's top plus its height plus the one-pixel gap.
  out.atlas = Picture(atlasWidth, penY + shelf + 1, 0);
  for (size_t l = 0; l < recipe.layers.size(); ++l) {
    const FontLayerRecipe& layer = recipe.layers[l];
    // This must match the padding used in placement, or the paint would miss its rectangle.
    const int pad = int(std::ceil(layer.grow)) + 1;
    for (char c : chars) {
      const Coverage& g = glyphs[c];
      const Placed& p = placed[l][c];
      for (int y = 0; y < p.h; ++y) {
        const int gy = y - pad;
        // Gradient from the cap height down to the baseline.
        const double t = double(g.top - gy - 0.0) / std::max(1, capTop);
        const uint32_t rgb = mix(layer.bottomColor, layer.topColor, t);
        for (int x = 0; x < p.w; ++x) {
          const float a = grown(g, x - pad, gy, layer.grow);
          const int alpha = int(std::lround(a * 255.0f));
          // Only covered pixels are written, and the coverage becomes the alpha byte.
          if (alpha > 0) out.atlas.at(p.x + x, p.y + y) = uint32_t(alpha) << 24 | rgb;
        }
      }
    }
  }
  // Indexed by unsigned byte for measure; characters outside the set keep 0.
  for (char c : chars) out.advance[uint8_t(c)] = glyphs[c].advance;

  std::vector<std::pair<std::string, int>> kerningPairs;
  if (recipe.kerning && FT_HAS_KERNING(face)) {
    for (char a : chars) {
      for (char b : chars) {
        // Pairs with the space or either quote character are never kerned.
        if (a == ' ' || b == ' ' || a == '\'' || b == '\'' || a == '"' || b == '"') continue;
        FT_Vector k;
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(uint8_t(a))),
                           FT_Get_Char_Index(face, FT_ULong(uint8_t(b))), FT_KERNING_DEFAULT, &k) != 0) {
          continue;
        }
        // Pairs that round to 0 pixels are dropped, and the rest are clamped to a signed byte's
        // range and stored at previous * 256 + next.
        const int px = int(std::lround(k.x / 64.0));
        if (px == 0) continue;
        out.kern[uint8_t(a) * 256 + uint8_t(b)] = std::clamp(px, -128, 127);
        kerningPairs.push_back({std::string(1, a) + b, std::clamp(px, -128, 127)});
      }
    }
  }

  // The descriptor.
  const std::string file = recipe.resource.substr(recipe.resource.rfind('/') + 1);
  // The file name is the part after the last slash; with no slash, rfind gives npos and npos + 1
  // wraps to 0, keeping the whole resource.
  std::string d;
  d += "# " + recipe.title + "\n";
  d += "# Glyphs set in " + std::string(FT_Get_Postscript_Name(face) ? FT_Get_Postscript_Name(face) : "DejaVu") +
       " at " + std::to_string(recipe.pixelSize) + " pixels.\n\n";
  d += "SetDefaultPointSize " + std::to_string(recipe.defaultPointSize) + ";\n\n";
  // Rebuilt for each command that needs it, with a line break after every 24 characters.
  auto charList = [&]() {
    std::string s = "(";
    int n = 0;
    for (char c : chars) {
      s += (n ? " " : "") + quoted(c);
      if (++n % 24 == 0) s += "\n   ";
    }
    return s + ")";
  };
  // Defined once and referred to by the name Widths in each layer's width command.
  std::string widths = "(";
  for (size_t i = 0; i < chars.size(); ++i) {
    widths += (i ? " " : "") + std::to_string(glyphs[chars[i]].advance);
  }
  widths += ")";
  d += "Define Widths " + widths + ";\n\n";
  for (size_t l = 0; l < recipe.layers.size(); ++l) {
    const FontLayerRecipe& layer = recipe.layers[l];
    const std::string& n = layer.name;
    std::string rects = "(";
    std::string offsets = "(";
    int i = 0;
    for (char c : chars) {
      // Rectangles and offsets line up entry for entry with the character list, 8 per line.
      const Placed& p = placed[l][c];
      rects += (i ? " " : "") + std::string("(") + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
               std::to_string(p.w) + " " + std::to_string(p.h) + ")";
      offsets += (i ? " " : "") + std::string("(") + std::to_string(p.offsetX) + " " + std::to_string(p.offsetY) + ")";
      if (++i % 8 == 0) {
        rects += "\n   ";
        offsets += "\n   ";
      }
    }
    rects += ")";
    offsets += ")";
    d += "CreateLayer " + n + ";\n";
    d += "LayerSetImage " + n + " '" + file + "';\n";
    d += "LayerSetPointSize " + n + " " + std::to_string(recipe.layerPointSize) + ";\n";
    d += "LayerSetAscent " + n + " " + std::to_string(ascent) + ";\n";
    d += "LayerSetImageMap " + n + "\n  " + charList() + "\n  " + rects + ";\n";
    d += "LayerSetCharOffsets " + n + "\n  " + charList() + "\n  " + offsets + ";\n";
    d += "LayerSetCharWidths " + n + "\n  " + charList() + "\n  Widths;\n";
    // The recipe's centre shift is added to every layer's vertical offset.
    if (layer.offsetX != 0 || layer.offsetY != 0 || recipe.centreShift != 0) {
      d += "LayerSetOffset " + n + " (" + std::to_string(layer.offsetX) + " " +
           std::to_string(layer.offsetY + recipe.centreShift) + ");\n";
    }
    // These commands are written only when set; empty or zero means they are omitted.
    if (!layer.colorMult.empty()) d += "LayerSetColorMult " + n + " " + fractions(layer.colorMult) + ";\n";
    if (!layer.colorAdd.empty()) d += "LayerSetColorAdd " + n + " " + fractions(layer.colorAdd) + ";\n";
    if (layer.baseOrder != 0) d += "LayerSetBaseOrder " + n + " " + std::to_string(layer.baseOrder) + ";\n";
    // The same kerning pairs are repeated in every layer, 16 per line, each pair as one quoted
    // two-character string.
    if (!kerningPairs.empty()) {
      std::string pairs = "(";
      std::string values = "(";
      for (size_t k = 0; k < kerningPairs.size(); ++k) {
        pairs += (k ? " " : "") + ("'" + kerningPairs[k].first + "'");
        values += (k ? " " : "") + std::to_string(kerningPairs[k].second);
        if ((k + 1) % 16 == 0) {
          pairs += "\n   ";
          values += "\n   ";
        }
      }
      d += "LayerSetKerningPairs " + n + "\n  " + pairs + ")\n  " + values + ");\n";
    }
    d += "\n";
  }
  out.descriptor = d;
  return out;
}

// Sums the advances plus the kern between each character and the one before, e.g. advances 10 and
// 9 with kern −1 give 18; empty text gives 0.
int measure(const BuiltFont& font, const std::string& text) {
  int width = 0;
  int previous = -1;
  for (char ch : text) {
    const int c = uint8_t(ch);
    width += font.advance[c] + (previous >= 0 ? font.kern[size_t(previous) * 256 + size_t(c)] : 0);
    previous = c;
  }
  return width;
}

}  // namespace mediagen
