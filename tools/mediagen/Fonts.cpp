// The game's four bitmap fonts.
#include <sstream>
#include <stdexcept>

#include "tools/mediagen/BitmapFont.h"
#include "tools/mediagen/Generators.h"
#include "tools/mediagen/Palette.h"
#include "tools/mediagen/WordListData.h"

namespace mediagen {
namespace {

// Outline colour of the fonts as a colour add on a zero multiply: always ink, whatever colour
// the game asks for, but still faded by the alpha it asks for.
std::vector<double> inkAdd(uint32_t rgb) { return {redOf(rgb) / 255.0, greenOf(rgb) / 255.0, blueOf(rgb) / 255.0, 0}; }

// An outline layer drawn under the face: the glyphs grown by a radius, in ink.
FontLayerRecipe edge(double grow, uint32_t ink) {
  FontLayerRecipe l;
  l.name = "Edge";
  l.grow = grow;
  l.colorMult = {0, 0, 0, 1};
  l.colorAdd = inkAdd(ink);
  l.baseOrder = -1;
  return l;
}

FontLayerRecipe face(const std::string& name, uint32_t top, uint32_t bottom) {
  FontLayerRecipe l;
  l.name = name;
  l.topColor = top;
  l.bottomColor = bottom;
  return l;
}

void save(MediaWriter& out, const FontRecipe& recipe, const BuiltFont& font) {
  out.write(recipe.resource + ".txt", font.descriptor);
  savePicture(out, recipe.resource, font.atlas, ImageFormat::Png);
}

// Clue lines must fit the 780-pixel width the play screen gives them.
void checkClues(const BuiltFont& font) {
  std::istringstream in(kWordListText);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::string clue = line.substr(line.find(' ') + 1);
    if (measure(font, clue) > 780) throw std::runtime_error("clue too wide for font5: " + clue);
  }
}

}  // namespace

void writeFonts(MediaWriter& out) {
  using namespace palette;
  {
    FontRecipe s;
    s.resource = "global/font1";
    s.title = "Dialog font: header, lines and button labels; tinted by the dialog's colours.";
    s.face = Face::SansBold;
    s.pixelSize = s.defaultPointSize = s.layerPointSize = 16;
    s.kerning = true;
    s.layers = {face("Main", 0xFFFFFF, 0xFFFFFF)};
    save(out, s, buildFont(s));
  }
  {
    // The tiles set this font's scale to 2.0, so the layers are drawn at twice the default
    // point size and come out unscaled and crisp. Letters centre on the y they are given,
    // which is where the tile they replace had its centre.
    FontRecipe s;
    s.resource = "level1/font2";
    s.title = "Tile letters, the missed word and the final score.";
    s.face = Face::SansBold;
    s.pixelSize = 48;
    s.defaultPointSize = 24;
    s.layerPointSize = 48;
    s.centreShift = 17;
    s.layers = {edge(3.0, kOutline), face("Main", kCream, kAmberLight)};
    save(out, s, buildFont(s));
  }
  {
    FontRecipe s;
    s.resource = "level1/font3";
    s.title = "Score digits; the game tints them yellow.";
    s.face = Face::SansBold;
    s.pixelSize = s.defaultPointSize = s.layerPointSize = 30;
    s.layers = {edge(2.0, kOutline), face("Main", 0xFFFFFF, 0xD8D8D8)};
    save(out, s, buildFont(s));
  }
  {
    FontRecipe s;
    s.resource = "level1/font5";
    s.title = "Clue lines: white letters with a dark edge; the game adds a drop shadow.";
    s.face = Face::SansCondensedBold;
    s.pixelSize = s.defaultPointSize = s.layerPointSize = 15;
    s.kerning = true;
    s.layers = {edge(1.5, kNightDeep), face("Main", 0xFFFFFF, 0xFFFFFF)};
    const BuiltFont font = buildFont(s);
    checkClues(font);
    save(out, s, font);
  }
}

}  // namespace mediagen
