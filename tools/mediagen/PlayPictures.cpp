// The play screen: its background with the bomb, the letter grid and its marks, the tiles,
// the fuse segment, the score plate and the game-over pictures.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Draw.h"
#include "tools/mediagen/FuseCurve.h"
#include "tools/mediagen/Generators.h"
#include "tools/mediagen/Layout.h"
#include "tools/mediagen/Palette.h"
#include "tools/mediagen/Pet.h"
#include "tools/mediagen/Random.h"
#include "tools/mediagen/Scenery.h"

namespace mediagen {
namespace {

using namespace palette;
using namespace layout;

// The grid's picture starts kGridLead pixels left of the grid's position (the game draws it
// there), where the first column's cell starts.
constexpr int kGridX = 20 - kGridLead;
constexpr int kGridY = 350;

// The centres of the cells that pick each letter, inside the grid picture: a click picks column
// (x - 10) / 30 of the picture's x, and row y / 29.
double cellCentreX(int column) { return 30.0 * column + 15; }
double cellCentreY(int row) { return 29.0 * row + 14.5; }

Picture playBackground() {
  Canvas c(kScreenW, kScreenH);
  cairo_t* cr = c.cr();
  drawNightSky(cr, kScreenW, kScreenH, 51, 90, 70);
  drawHills(cr, kScreenW, kScreenH, 400, 18, 0.3, kNightLight, kNight, false);
  // A cottage with lit windows on the far hill, and a tree.
  roundedRect(cr, 640, 360, 70, 50, 3);
  setColor(cr, 0x3A3A5E);
  fillOutlined(cr, 3, kOutline);
  cairo_move_to(cr, 630, 362);
  cairo_line_to(cr, 675, 328);
  cairo_line_to(cr, 720, 362);
  cairo_close_path(cr);
  setColor(cr, 0x5A3A4A);
  fillOutlined(cr, 3, kOutline);
  for (int i = 0; i < 2; ++i) {
    roundedRect(cr, 650 + i * 32, 372, 16, 14, 2);
    setColor(cr, kAmberLight);
    fillOutlined(cr, 1.5, kOutline);
  }
  setRadial(cr, 675, 380, 80, {{kAmber, 0.25}, {kAmber, 0.0}});
  cairo_paint(cr);
  // A round tree on the far hill, its crown clear of the clue bar above it.
  cairo_move_to(cr, 548, 440);
  cairo_line_to(cr, 552, 392);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  setColor(cr, 0x5A3A30);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 28.0}, {-19.0, 11.0, 19.0}, {21.0, 9.0, 20.0}, {4.0, -15.0, 20.0}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 552 + dx, 374 + dy, r, 0, 2 * M_PI);
  }
  setLinear(cr, 0, 338, 0, 410, {0x3E6E5A, kGrass});
  // Outlined like every other object: the ink round the whole crown, the crown over it.
  cairo_set_line_width(cr, 5);
  setColor(cr, kOutline);
  cairo_stroke_preserve(cr);
  setLinear(cr, 0, 338, 0, 410, {0x3E6E5A, kGrass});
  cairo_fill(cr);
  drawHills(cr, kScreenW, kScreenH, 470, 10, 2.2, kGrassLight, kGrass, true);
  // Fireflies drifting over the meadow.
  Random flies(61);
  for (int i = 0; i < 14; ++i) {
    const double x = flies.range(320, 780), y = flies.range(400, 540);
    setRadial(cr, x, y, 7, {{kGlow, 0.9}, {kAmberLight, 0.35}, {kAmberLight, 0.0}});
    cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The stage where the tiles land, softly lit, and the clue line under it.
  setRadial(cr, 400, 255, 330, {{kAmber, 0.28}, {kAmber, 0.1}, {kAmber, 0.0}});
  cairo_paint(cr);
  roundedRect(cr, 20, 300, 760, 30, 15);
  setColor(cr, kNightDeep, 0.45);
  cairo_fill(cr);
  // The wooden board behind the letter grid.
  roundedRect(cr, kGridX - 5, kGridY - 12, kGridW + 19, kGridH + 24, 14);
  setColor(cr, 0x000000, 0.3);
  cairo_fill(cr);
  roundedRect(cr, kGridX - 7, kGridY - 15, kGridW + 19, kGridH + 24, 14);
  setLinear(cr, 0, kGridY - 15, 0, kGridY + kGridH + 9, {0x7A4A2A, 0x5E361E, 0x4A2A18});
  fillOutlined(cr, 3, kOutline);
  roundedRect(cr, kGridX - 2, kGridY - 9, kGridW + 9, kGridH + 12, 9);
  setColor(cr, 0x3A2214, 0.85);
  cairo_fill(cr);
  // Lantern posts either side of the stage.
  drawLantern(cr, 330, 420, 0.9);
  // Ground strip along the bottom where the fuse lies, with its groove.
  const auto segments = fuseSegments();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (size_t i = 0; i < segments.size(); ++i) {
      const double x = segments[i].first + kFuseSize / 2.0, y = segments[i].second + kFuseSize / 2.0;
      if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    setColor(cr, pass == 0 ? 0x000000 : 0x1E2A22, pass == 0 ? 0.25 : 0.7);
    cairo_set_line_width(cr, pass == 0 ? 16 : 10);
    cairo_stroke(cr);
  }
  const double capX = segments.front().first + kFuseSize / 2.0;
  const double capY = segments.front().second + kFuseSize / 2.0;
  drawBomb(cr, capX + 34, capY - 30, 34, capX, capY);
  // A warning sign by the bomb.
  TextStyle warn;
  warn.face = Face::SansBold;
  warn.size = 18;
  warn.fill = kGlow;
  warn.outline = 2.4;
  drawText(cr, "DANGER!", warn, 700, 490, 0.5);
  return c.picture();
}

Picture letters() {
  Canvas c(kGridW, kGridH);
  cairo_t* cr = c.cr();
  TextStyle s;
  s.face = Face::SansBold;
  s.size = 20;
  s.gradient = {0xFFFFFF, kGlow, kAmberLight};
  s.outline = 2;
  for (int i = 0; i < 26; ++i) {
    const std::string letter(1, char('A' + i));
    const int column = i % 9, row = i / 9;
    drawText(cr, letter, s, cellCentreX(column), cellCentreY(row) + 7.5, 0.5);
  }
  return c.picture();
}

// The frame around the letter under the pointer: solid pixels only (it is a GIF).
Picture letterBorder() {
  Picture p(kBorderW, kBorderH, 0);
  const uint32_t ink = 0xFF000000 | kOutline, amber = 0xFF000000 | kAmberLight, glow = 0xFF000000 | 0xFFF4C8;
  for (int y = 0; y < kBorderH; ++y) {
    for (int x = 0; x < kBorderW; ++x) {
      const int d = std::min(std::min(x, kBorderW - 1 - x), std::min(y, kBorderH - 1 - y));
      const int cx = std::min(x, kBorderW - 1 - x), cy = std::min(y, kBorderH - 1 - y);
      if (cx + cy < 3) continue;  // clipped corners
      if (d == 0 || (cx + cy == 3)) {
        p.at(x, y) = ink;
      } else if (d <= 2 || cx + cy <= 5) {
        p.at(x, y) = d == 1 ? glow : amber;
      } else if (d == 3) {
        p.at(x, y) = ink;
      }
    }
  }
  return p;
}

Picture blankout() {
  Canvas c(kBorderW, kBorderH);
  cairo_t* cr = c.cr();
  roundedRect(cr, 3, 6, kBorderW - 6, kBorderH - 10, 5);
  setColor(cr, kNightDeep, 0.72);
  cairo_fill(cr);
  cairo_move_to(cr, 8, 11);
  cairo_line_to(cr, kBorderW - 8, kBorderH - 9);
  cairo_move_to(cr, kBorderW - 8, 11);
  cairo_line_to(cr, 8, kBorderH - 9);
  setColor(cr, kHeart, 0.55);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  return c.picture();
}

Picture blankTile() {
  Canvas c(kTile, kTile);
  cairo_t* cr = c.cr();
  roundedRect(cr, 3, 4, kTile - 5, kTile - 5, 10);
  setColor(cr, 0x000000, 0.35);
  cairo_fill(cr);
  roundedRect(cr, 1.5, 1.5, kTile - 5, kTile - 5, 10);
  setLinear(cr, 0, 0, 0, kTile, {kGlow, kAmberLight, kAmber});
  fillOutlined(cr, 2.5, kOutline);
  roundedRect(cr, 7, 7, kTile - 17, kTile - 17, 6);
  setLinear(cr, 0, 7, 0, kTile - 10, {kAmber, kAmberLight});
  cairo_fill(cr);
  pawPath(cr, kTile / 2.0 - 1.5, kTile / 2.0, 24);
  setColor(cr, kAmberDeep, 0.45);
  cairo_fill(cr);
  return c.picture();
}

// One bead of the braided rope; about 170 of them overlap into the fuse.
Picture fuseSegment() {
  // No ink ring of its own: the segments overlap every few pixels, and rings would read as a
  // string of beads. Shaded top to bottom with a twist of strands, they join into one rope; the
  // groove in the ground gives it its dark edge.
  Canvas c(kFuseSize, kFuseSize);
  cairo_t* cr = c.cr();
  const double m = kFuseSize / 2.0;
  cairo_arc(cr, m, m, 4.8, 0, 2 * M_PI);
  setLinear(cr, 0, m - 4.8, 0, m + 4.8, {0xEFD2A0, kRope, kRopeDark});
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  for (double o : {-3.0, 1.0}) {
    cairo_move_to(cr, m + o - 3, m + 5);
    cairo_line_to(cr, m + o + 3, m - 5);
  }
  setColor(cr, kRopeDark, 0.55);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  return c.picture();
}

// The game writes the score in six digits of the score font (sans bold, 30 pixels, a 2-pixel
// edge and a 2-pixel drop shadow) right-aligned to x 700 on baseline 100: 200, 50 inside this
// plate. The recess is cut round those digits with an even margin.
constexpr double kScoreRight = 200, kScoreBaseline = 50;
constexpr double kDigitHeight = 22, kDigitEdge = 2, kDigitShadow = 2;
constexpr double kRecessMargin = 6;

Picture scorePlate() {
  TextStyle digits;
  digits.face = Face::SansBold;
  digits.size = 30;
  const double digitsLeft = kScoreRight - textWidth("000000", digits) - kDigitEdge;
  const double digitsRight = kScoreRight + kDigitEdge + kDigitShadow;
  const double digitsTop = kScoreBaseline - kDigitHeight - kDigitEdge;
  const double digitsBottom = kScoreBaseline + kDigitEdge + kDigitShadow;
  const double recessX = std::floor(digitsLeft - kRecessMargin), recessY = digitsTop - kRecessMargin;
  const double recessW = std::ceil(digitsRight + kRecessMargin) - recessX;
  const double recessH = digitsBottom + kRecessMargin - recessY;
  // The plate keeps a rim of 8 pixels round the recess on the right and 10 above and below.
  const double plateY = recessY - 10, plateW = recessX + recessW + 8 - 2, plateH = recessH + 20;
  Canvas c(int(plateW) + 6, int(plateY + plateH) + 6);
  cairo_t* cr = c.cr();
  roundedRect(cr, 4, plateY + 3, plateW + 2, plateH + 1, 16);
  setColor(cr, 0x000000, 0.35);
  cairo_fill(cr);
  roundedRect(cr, 2, plateY, plateW, plateH, 16);
  setLinear(cr, 0, plateY, 0, plateY + plateH, {kNightLight, kNight, kNightDeep});
  fillOutlined(cr, 3, kOutline);
  roundedRect(cr, recessX, recessY, recessW, recessH, 10);
  setColor(cr, 0x0A0F22, 0.8);
  cairo_fill(cr);
  // The label and a heart fill the rim left of the recess.
  const double labelX = (2 + recessX) / 2;
  TextStyle s;
  s.face = Face::SansBold;
  s.size = 14;
  s.gradient = {kGlow, kAmber};
  s.outline = 1.3;
  drawText(cr, "SCORE", s, labelX, recessY + recessH - 8, 0.5);
  heartPath(cr, labelX, recessY + 9, 10);
  setColor(cr, kHeart);
  fillOutlined(cr, 1.2, kOutline);
  return c.picture();
}

Picture gameOverPanel() {
  Canvas c(480, 380);
  cairo_t* cr = c.cr();
  drawParchment(cr, 6, 6, 462, 362, 77);
  // Soot around the edge from the blast.
  Random rnd(13);
  cairo_save(cr);
  roundedRect(cr, 6, 6, 462, 362, 22);
  cairo_clip(cr);
  for (int i = 0; i < 60; ++i) {
    const double a = rnd.range(0, 2 * M_PI);
    const double x = 237 + std::cos(a) * 250, y = 187 + std::sin(a) * 200;
    setRadial(cr, x, y, rnd.range(30, 60), {{0x3A2A22, 0.2}, {0x3A2A22, 0.0}});
    cairo_arc(cr, x, y, 60, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // A "BOOM" burst at the bottom, inside the panel's inner border.
  starPath(cr, 240, 296, 58, 34, 12, 0.1);
  setLinear(cr, 0, 238, 0, 354, {kGlow, kAmberLight, kAmber});
  fillOutlined(cr, 3, kOutline);
  TextStyle s;
  s.face = Face::SansBold;
  s.size = 29;
  s.gradient = {0xFFFFFF, kHeartLight, kHeart};
  s.outline = 2.3;
  drawText(cr, "BOOM!", s, 240, 307, 0.5);
  return c.picture();
}

Picture poorTavvi() {
  Canvas c(230, 170);
  cairo_t* cr = c.cr();
  // Smoke puffs over a sooty, singed, dizzy but smiling fox.
  Random rnd(17);
  for (int i = 0; i < 6; ++i) {
    const double x = 70 + i * 20 + rnd.range(-5, 5), y = 22 + rnd.range(-6, 6);
    cairo_arc(cr, x, y, rnd.range(10, 16), 0, 2 * M_PI);
    setColor(cr, 0x8A8A92, 0.5);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, -8, 4);
  cairo_scale(cr, 1.8, 1.8);
  PetPose pose;
  pose.singed = true;
  pose.headTilt = -0.12;
  pose.tail = -0.1;
  drawPet(cr, pose);
  cairo_restore(cr);
  // Little stars circling the head.
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5 + 0.3;
    const double x = 130 + std::cos(a) * 38, y = 22 + std::sin(a) * 10;
    starPath(cr, x, y, 6.5, 2.6, 5, a);
    setColor(cr, kAmberLight);
    fillOutlined(cr, 1.3, kOutline);
  }
  return c.picture();
}

// "Your score was" sits halfway between the missed word above it and the score below it.
constexpr int kScoreCaptionDrop = 16;

// A caption centred in its picture, or `drop` pixels below the centre (the picture grows to keep
// the text inside it), for captions that must sit lower than their placement's centre.
Picture caption(const std::string& text, double size, Face face, int height, int drop = 0) {
  TextStyle s;
  s.face = face;
  s.size = size;
  s.gradient = {0xFFFFFF, kGlow, kAmberLight};
  s.outline = size / 14;
  s.shadow = size / 16;
  const int w = int(textWidth(text, s) + size);
  const int h = height + 2 * drop;
  Canvas c(w, h);
  drawText(c.cr(), text, s, w / 2.0, h / 2.0 + drop + size * 0.36, 0.5);
  return c.picture();
}

Picture betterDays() {
  TextStyle s;
  s.face = Face::SerifBoldItalic;
  s.size = 26;
  s.fill = 0x5A2E12;
  s.outline = 1.2;
  s.outlineColor = kCream;
  const std::string text = "There will be better days!";
  const int w = int(textWidth(text, s)) + 16;
  Canvas c(w, 40);
  drawText(c.cr(), text, s, w / 2.0, 28, 0.5);
  return c.picture();
}

}  // namespace

void writePlayPictures(MediaWriter& out) {
  savePicture(out, "level1/TavviGameScreen", playBackground(), ImageFormat::Jpeg);
  savePicture(out, "level1/Letters", letters(), ImageFormat::Png);
  savePicture(out, "level1/LetterBorder", letterBorder(), ImageFormat::Gif);
  savePicture(out, "level1/blankout", blankout(), ImageFormat::Png);
  savePicture(out, "level1/blanksquare", blankTile(), ImageFormat::Png);
  savePicture(out, "level1/fuse", fuseSegment(), ImageFormat::Tga);
  savePicture(out, "level1/scorebkg", scorePlate(), ImageFormat::Png);
  savePicture(out, "level1/GameOver", gameOverPanel(), ImageFormat::Png);
  savePicture(out, "level1/PoorTavvi", poorTavvi(), ImageFormat::Png);
  savePicture(out, "level1/BetterDays", betterDays(), ImageFormat::Png);
  savePicture(out, "level1/GameOverText", caption("Game Over", 72, Face::SerifBoldItalic, 96), ImageFormat::Png);
  savePicture(out, "level1/TheWordWas", caption("The word was", 30, Face::SansBold, 44), ImageFormat::Png);
  savePicture(out, "level1/YourScoreWas", caption("Your score was", 30, Face::SansBold, 44, kScoreCaptionDrop), ImageFormat::Png);
}

}  // namespace mediagen
