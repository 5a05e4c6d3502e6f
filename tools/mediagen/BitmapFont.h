#pragma once
// Bitmap fonts in the game's descriptor language: glyphs rendered with FreeType from DejaVu,
// packed into one picture per font, and a descriptor that maps every character to its
// rectangle, offset, advance width and kerning, layer by layer (an outline or shadow layer
// under the face layer).
#include <string>
#include <vector>

#include "tools/mediagen/FontLibrary.h"
#include "tools/mediagen/Picture.h"

namespace mediagen {

struct FontLayerRecipe {
  std::string name;
  double grow = 0.0;                    // outline radius in pixels; 0 draws the plain glyph
  uint32_t topColor = 0xFFFFFF;         // baked vertical gradient of the glyph pixels
  uint32_t bottomColor = 0xFFFFFF;
  std::vector<double> colorMult;        // four fractions, empty for the default (all 1)
  std::vector<double> colorAdd;         // four fractions, empty for none
  int baseOrder = 0;
  int offsetX = 0;
  int offsetY = 0;
};

struct FontRecipe {
  std::string resource;  // e.g. "level1/font2": writes font2.txt and the picture font2.rc2
  std::string title;     // one-line description for the descriptor's comment
  Face face = Face::SansBold;
  int pixelSize = 16;          // size the glyphs are rendered at
  int defaultPointSize = 16;   // the font's default point size
  int layerPointSize = 16;     // the point size the layers declare
  bool kerning = false;
  int centreShift = 0;         // moves glyphs down so text centres on its y instead of sitting on it
  std::vector<FontLayerRecipe> layers;
};

struct BuiltFont {
  std::string descriptor;
  Picture atlas;
  // Advance widths in pixels (at the layer's size) for measuring text, indexed by character.
  int advance[256] = {};
  std::vector<int> kern = std::vector<int>(256 * 256, 0);  // [previous * 256 + next]
};

BuiltFont buildFont(const FontRecipe& recipe);
// Width of a text as the game measures it (largest advance over the layers plus kerning).
int measure(const BuiltFont& font, const std::string& text);

}  // namespace mediagen
