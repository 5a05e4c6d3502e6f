// The font descriptors, tokenised with the descriptor language's rules: every command is
// well formed, every glyph rectangle lies inside its picture, and the sizes suit their use.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "MediaFolder.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace mediatest {
namespace {

// Either a word (list false) or a parenthesised list of elements (list true). One struct serves
// both so that lists can nest.
struct Element {
  std::string text;                                // a single element (quotes kept)
  std::vector<std::shared_ptr<Element>> children;  // a list
  bool list = false;
};
using Command = std::vector<std::shared_ptr<Element>>;

// Commands end at ';' outside quotes; '#' starts a comment line; blanks, tabs, newlines and
// commas separate elements; parentheses nest; quotes keep their text whole.
std::vector<Command> tokenize(const std::string& text) {
  std::vector<Command> commands;
  // One level per open parenthesis. Level 0 collects the current command.
  std::vector<std::vector<std::shared_ptr<Element>>> stack(1);
  std::string word;
  bool atLineStart = true;
  // Ends the current word as a text element of the innermost level. Does nothing between
  // separators.
  auto flush = [&] {
    if (word.empty()) return;
    auto e = std::make_shared<Element>();
    e->text = word;
    stack.back().push_back(e);
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (atLineStart && (c == ' ' || c == '\t')) continue;
    // A comment line is skipped through its newline, and atLineStart stays true for the line after
    // it.
    if (atLineStart && c == '#') {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    atLineStart = c == '\n';
    if (c == '\r') continue;
    // The quoted run, quotes included, joins the current word, so blanks, commas and ';' inside it
    // split nothing: 'a b' is one element.
    if (c == '\'' || c == '"') {
      const size_t close = text.find(c, i + 1);
      if (close == std::string::npos) throw std::runtime_error("unterminated quotes");
      word += text.substr(i, close - i + 1);
      i = close;
    } else if (c == '(') {
      // A list must start after a separator, so "Foo(" throws.
      if (!word.empty()) throw std::runtime_error("unexpected list start");
      stack.emplace_back();
    } else if (c == ')') {
      flush();
      if (stack.size() < 2) throw std::runtime_error("unexpected list end");
      auto e = std::make_shared<Element>();
      e->list = true;
      e->children = stack.back();
      stack.pop_back();
      stack.back().push_back(e);
    } else if (c == ';') {
      flush();
      if (stack.size() != 1) throw std::runtime_error("unterminated list");
      // Empty commands such as ";;" are dropped.
      if (!stack[0].empty()) commands.push_back(stack[0]);
      stack[0].clear();
    } else if (c == ' ' || c == '\t' || c == '\n' || c == ',') {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  // Anything after the last ';' throws, so a descriptor must end with one.
  if (stack.size() != 1 || !stack[0].empty()) throw std::runtime_error("text after the last command");
  return commands;
}

std::string unquote(const std::string& s) {
  if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

struct Layer {
  std::string image;
  std::vector<std::string> chars;
  std::vector<std::vector<int>> rects;
  std::vector<int> widths;
  std::map<std::string, int> kerning;
  int pointSize = 0;
};

struct Font {
  int defaultPointSize = 0;
  std::map<std::string, Layer> layers;
};

// Takes either a literal list or the name of a Define. An unknown name throws from at, and a
// non-numeric entry throws from stoi.
std::vector<int> numbers(const Element& list, const std::map<std::string, std::shared_ptr<Element>>& defines) {
  const Element* l = &list;
  if (!list.list) l = defines.at(list.text).get();
  std::vector<int> out;
  for (const auto& e : l->children) out.push_back(std::stoi(e->text));
  return out;
}

// Commands are applied in file order, so a Define or CreateLayer must come before its use. A Layer
// command that names an uncreated layer throws.
Font readFont(const std::string& name) {
  Font font;
  std::map<std::string, std::shared_ptr<Element>> defines;
  const auto bytes = readBytes(mediaDir() / name);
  for (const Command& cmd : tokenize(std::string(bytes.begin(), bytes.end()))) {
    const std::string op = cmd[0]->text;
    if (op == "SetDefaultPointSize") font.defaultPointSize = std::stoi(cmd[1]->text);
    if (op == "Define") defines[cmd[1]->text] = cmd[2];
    if (op == "CreateLayer") font.layers[cmd[1]->text] = Layer{};
    // Every command beginning with "Layer" takes the layer name as its first argument.
    if (op.rfind("Layer", 0) == 0) {
      if (!font.layers.count(cmd[1]->text)) throw std::runtime_error("undefined layer " + cmd[1]->text);
      Layer& layer = font.layers[cmd[1]->text];
      if (op == "LayerSetImage") layer.image = unquote(cmd[2]->text);
      if (op == "LayerSetPointSize") layer.pointSize = std::stoi(cmd[2]->text);
      // Characters and rectangles are parallel lists. Each rectangle may be a literal list or a
      // Define name.
      if (op == "LayerSetImageMap") {
        for (const auto& c : cmd[2]->children) layer.chars.push_back(unquote(c->text));
        for (const auto& r : cmd[3]->children) layer.rects.push_back(numbers(*r, defines));
      }
      if (op == "LayerSetCharWidths") layer.widths = numbers(*cmd[3], defines);
      if (op == "LayerSetKerningPairs") {
        const auto values = numbers(*cmd[3], defines);
        // Pair strings come from cmd[2] and their values from cmd[3]; unequal counts throw.
        if (values.size() != cmd[2]->children.size()) throw std::runtime_error("kerning list size mismatch");
        for (size_t i = 0; i < values.size(); ++i) layer.kerning[unquote(cmd[2]->children[i]->text)] = values[i];
      }
    }
  }
  return font;
}

// For each character, adds the largest value over all layers of its width plus that layer's
// kerning with the character before. best starts at 0, so no character contributes a negative
// amount.
int width(const Font& font, const std::string& text) {
  int total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int best = 0;
    for (const auto& [name, layer] : font.layers) {
      int w = 0;
      for (size_t c = 0; c < layer.chars.size(); ++c) {
        // If a character is mapped twice, the later entry's width wins.
        if (layer.chars[c] == std::string(1, text[i])) w = layer.widths[c];
      }
      if (i > 0) {
        auto k = layer.kerning.find(text.substr(i - 1, 2));
        if (k != layer.kerning.end()) w += k->second;
      }
      best = std::max(best, w);
    }
    total += best;
  }
  return total;
}

const char* const kFonts[] = {"global/font1.txt", "level1/font2.txt", "level1/font3.txt", "level1/font5.txt"};

TEST(MediaFonts, DescriptorsAreWellFormedAndGlyphsLieInsideTheirPictures) {
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    const Font font = readFont(name);
    EXPECT_GT(font.defaultPointSize, 0);
    ASSERT_FALSE(font.layers.empty());
    for (const auto& [layerName, layer] : font.layers) {
      // Image names are relative to the descriptor's folder: "level1/font2.txt" gives "level1/".
      const std::string folder = std::string(name).substr(0, std::string(name).rfind('/') + 1);
      auto image = Vexa::ImageLib::LoadImageFile((mediaDir() / (folder + layer.image)).string(), true);
      ASSERT_NE(image, nullptr) << layer.image;
      ASSERT_EQ(layer.chars.size(), layer.rects.size());
      ASSERT_EQ(layer.chars.size(), layer.widths.size());
      for (size_t i = 0; i < layer.rects.size(); ++i) {
        const auto& r = layer.rects[i];
        ASSERT_EQ(r.size(), 4u);
        // Rectangles read as x, y, width, height and must lie fully inside the picture.
        EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= image->mWidth && r[1] + r[3] <= image->mHeight)
            << layer.chars[i];
      }
      // Each layer must map every capital letter to a rectangle of positive width.
      for (char c = 'A'; c <= 'Z'; ++c) {
        const auto it = std::find(layer.chars.begin(), layer.chars.end(), std::string(1, c));
        ASSERT_NE(it, layer.chars.end()) << c;
        EXPECT_GT(layer.rects[size_t(it - layer.chars.begin())][2], 0) << c;
      }
    }
  }
}

TEST(MediaFonts, TileFontIsDrawnUnscaledAtTheGamesScaleOfTwo) {
  const Font font = readFont("level1/font2.txt");
  // Every layer's point size is exactly twice the font's default.
  for (const auto& [name, layer] : font.layers) EXPECT_EQ(layer.pointSize, 2 * font.defaultPointSize) << name;
  // A tile letter fits the 56-pixel tile it replaces.
  EXPECT_LE(width(font, "W"), 56);
}

TEST(MediaFonts, EveryClueFitsTheClueLine) {
  const Font font = readFont("level1/font5.txt");
  std::string text;
  // Decoded the same way as readUnscrambled.
  for (uint8_t b : readBytes(mediaDir() / "level1/wordlist.fb")) text += char(b ^ 0x3B);
  size_t pos = 0;
  int widest = 0;
  while (pos < text.size()) {
    // Lines end at CRLF only. Reading stops at the first empty line or at a line starting with
    // '-'.
    const size_t end = text.find("\r\n", pos);
    const std::string line = text.substr(pos, end - pos);
    pos = end == std::string::npos ? text.size() : end + 2;
    if (line.empty() || line[0] == '-') break;
    // The clue follows the first space. With no space, npos + 1 wraps to 0 and the whole line is
    // measured.
    widest = std::max(widest, width(font, line.substr(line.find(' ') + 1)));
  }
  EXPECT_LE(widest, 780);
  // And a full 100-character clue of ordinary words fits too.
  const std::string longClue =
      "A long and winding clue that goes on and on, just to see whether one hundred letters fit here.......";
  ASSERT_EQ(longClue.size(), 100u);
  EXPECT_LE(width(font, longClue), 780);
}

}  // namespace
}  // namespace mediatest
