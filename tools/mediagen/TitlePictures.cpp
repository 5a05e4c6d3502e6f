// The legal notice, the maker's logo and name, the title picture and the title menu buttons.
#include <cmath>

#include "tools/mediagen/Buttons.h"
#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Draw.h"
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

// Full-screen notice: a dark vertical gradient, a title with an amber rule beneath it, four
// wrapped paragraphs and a small credit near the bottom.
Picture legal() {
  Canvas c(kScreenW, kScreenH);
  cairo_t* cr = c.cr();
  setLinear(cr, 0, 0, 0, kScreenH, {kNightDeep, 0x121C3C});
  cairo_paint(cr);
  TextStyle head;
  head.face = Face::SerifBold;
  head.size = 30;
  head.gradient = {kGlow, kAmber};
  head.outline = 1.5;
  drawText(cr, "Zomlix!", head, 400, 120, 0.5);
  // The 300 px rule runs from 250 to 550, centred under the title at x 400.
  cairo_move_to(cr, 250, 145);
  cairo_line_to(cr, 550, 145);
  setColor(cr, kAmber, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  TextStyle body;
  body.face = Face::Sans;
  body.size = 15;
  body.fill = 0xDCE3F5;
  double y = 200;
  const char* paragraphs[] = {
      "Zomlix! is a game by Quillmoth Games. Copyright 2026 Quillmoth Games. All rights reserved.",
      "Every picture, word, clue, sound and tune in this game was made by its own team for this game. "
      "Any likeness to real foxes, bombs or spelling bees is purely coincidental.",
      "No pets were harmed in the making of this game. The little fox comes out of every explosion a bit "
      "sooty and perfectly fine.",
      "Please take a short break from the screen every hour, and play in a well-lit room."};
  // Paragraphs wrap in a 540 px column from x 130 (so 130 to 670, centred on 400) at 24 px per
  // line; drawParagraph's returned y plus an 18 px gap starts the next one.
  for (const char* p : paragraphs) y = drawParagraph(cr, p, body, 130, y, 540, 24) + 18;
  TextStyle small = body;
  small.size = 12;
  small.fill = 0x8C9AC0;
  drawText(cr, "Text set in the DejaVu fonts.", small, 400, 560, 0.5);
  return c.picture();
}

// The maker's emblem: a moth whose wings are two quill feathers, in front of an amber moon.
Picture quillmothLogo() {
  // Drawn back to front: a fading glow, the moon, four feather wings, then body, head and antennae
  // on top.
  Canvas c(kLogoW, kLogoH);
  cairo_t* cr = c.cr();
  const double cx = kLogoW / 2.0, cy = kLogoH / 2.0 - 8;
  setRadial(cr, cx, cy, 125, {{kGlow, 0.9}, {kAmber, 0.35}, {kAmber, 0.0}});
  cairo_arc(cr, cx, cy, 125, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 82, 0, 2 * M_PI);
  // The highlight sits 20 px left of and 25 px above the centre, so the radius-82 moon looks lit
  // from the upper left.
  setRadial(cr, cx - 20, cy - 25, 110, {{0xFFF8E0, 1.0}, {kAmberLight, 1.0}, {kAmber, 1.0}});
  fillOutlined(cr, 4, kOutline);
  // Wings: feathers with a shaft and barbs, mirrored.
  for (int side = -1; side <= 1; side += 2) {
    for (int wing = 0; wing < 2; ++wing) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy + wing * 16);
      // Scaling x by side mirrors the local space for side -1, so the same coordinates draw both
      // the right and the left feather.
      cairo_scale(cr, side, 1);
      // Each feather points along local +x; -0.55 rad turns the upper one up and 0.35 rad turns
      // the lower one down, and since this follows the mirror, both sides match.
      cairo_rotate(cr, wing == 0 ? -0.55 : 0.35);
      const double len = wing == 0 ? 96 : 70;
      const double wid = wing == 0 ? 30 : 22;
      cairo_new_path(cr);
      cairo_move_to(cr, 6, 0);
      cairo_curve_to(cr, 30, -wid, len * 0.8, -wid * 0.9, len, -4);
      cairo_curve_to(cr, len * 0.8, wid * 0.6, 30, wid * 0.7, 6, 0);
      cairo_close_path(cr);
      setLinear(cr, 0, -wid, len, wid, {kCream, kParchment, wing == 0 ? kNightLight : kDusk});
      fillOutlined(cr, 3, kOutline);
      cairo_move_to(cr, 6, 0);
      cairo_curve_to(cr, 30, -wid * 0.25, len * 0.7, -wid * 0.3, len - 2, -4);
      setColor(cr, kOutline, 0.8);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      // Six barbs spaced along the feather, longest in the middle through sin(pi b / 7); for the
      // big wing (len 96) barb 1 sits at x about 21.4 and barb 6 at about 78.6. All six share one
      // path, stroked once below.
      for (int b = 1; b < 7; ++b) {
        const double bx = 10 + (len - 16) * b / 7.0;
        cairo_move_to(cr, bx, -wid * 0.28 * std::sin(M_PI * b / 7.0));
        cairo_line_to(cr, bx + 9, -wid * 0.85 * std::sin(M_PI * b / 7.0));
      }
      setColor(cr, kOutline, 0.4);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      // An eye spot on the big wing.
      if (wing == 0) {
        cairo_arc(cr, len * 0.62, -wid * 0.35, 7, 0, 2 * M_PI);
        setColor(cr, kAmberDeep);
        fillOutlined(cr, 1.5, kOutline);
        cairo_arc(cr, len * 0.62, -wid * 0.35, 3, 0, 2 * M_PI);
        setColor(cr, kGlow);
        cairo_fill(cr);
      }
      // Undoes this feather's translate, mirror and rotate before the next one.
      cairo_restore(cr);
    }
  }
  // Body, head and antennae.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 12);
  // A unit circle under a 9 x 34 scale is an 18 x 68 px ellipse from cy - 22 to cy + 46; the
  // restore keeps the built path but returns to unscaled coordinates for the fill and outline.
  cairo_scale(cr, 9, 34);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setLinear(cr, cx - 9, 0, cx + 9, 0, {0x4A3A4A, 0x6A5060, 0x3A2A38});
  fillOutlined(cr, 3, kOutline);
  cairo_arc(cr, cx, cy - 26, 10, 0, 2 * M_PI);
  setColor(cr, 0x5A4656);
  fillOutlined(cr, 3, kOutline);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 4, cy - 34);
    cairo_curve_to(cr, cx + side * 10, cy - 60, cx + side * 26, cy - 66, cx + side * 34, cy - 58);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx + side * 34, cy - 58, 4, 0, 2 * M_PI);
    setColor(cr, kAmberLight);
    fillOutlined(cr, 2, kOutline);
    cairo_arc(cr, cx + side * 4, cy - 28, 2.2, 0, 2 * M_PI);
    setColor(cr, kGlow);
    cairo_fill(cr);
  }
  return c.picture();
}

Picture makerName() {
  TextStyle s;
  s.face = Face::SerifBold;
  s.size = 26;
  s.gradient = {kCream, kAmberLight};
  s.outline = 2;
  // The canvas fits the measured text plus 12 px of margin, truncated to whole pixels, with the
  // text centred at w / 2.
  const int w = int(textWidth("Quillmoth Games", s)) + 12;
  Canvas c(w, 32);
  drawText(c.cr(), "Quillmoth Games", s, w / 2.0, 24, 0.5);
  return c.picture();
}

Picture presents() {
  TextStyle s;
  s.face = Face::SerifItalic;
  s.size = 18;
  s.fill = 0xDCE3F5;
  const int w = int(textWidth("presents", s)) + 10;
  Canvas c(w, 24);
  drawText(c.cr(), "presents", s, w / 2.0, 17, 0.5);
  return c.picture();
}

// The title: night sky, a lantern-lit hill with the fox, a bomb with a lit fuse, hearts, and
// the game's name on the right, clear of the menu signs on the left.
Picture titleScreen() {
  // Layers are painted in order, each over the last: sky, far then near hills, lantern, fox, bomb
  // and fuse, hearts, title glow, title and tagline.
  Canvas c(kScreenW, kScreenH);
  cairo_t* cr = c.cr();
  drawNightSky(cr, kScreenW, kScreenH, 21, 470, 52);  // the moon above the title, clear of it and of the menu
  drawHills(cr, kScreenW, kScreenH, 430, 30, 1.2, kNightLight, kNight, false);
  drawHills(cr, kScreenW, kScreenH, 500, 22, 3.1, kGrassLight, kGrass, true);
  drawLantern(cr, 250, 455, 1.3);
  // The fox sits on the front hill, the bomb beside it with a curling, glowing fuse.
  drawSittingPet(cr, 380, 345, 2.0, 0.6, 0.12);
  drawBomb(cr, 640, 490, 40, 600, 452);
  // The fuse is stroked twice along one curve, 7 px dark then 4 px rope, leaving a 1.5 px outline
  // on each side; the curve is built again because cairo_stroke clears the path.
  cairo_move_to(cr, 608, 460);
  cairo_curve_to(cr, 590, 430, 620, 410, 600, 392);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_move_to(cr, 608, 460);
  cairo_curve_to(cr, 590, 430, 620, 410, 600, 392);
  setColor(cr, kRope);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  setRadial(cr, 600, 390, 22, {{0xFFFFFF, 1.0}, {kAmberLight, 0.8}, {kAmber, 0.0}});
  cairo_arc(cr, 600, 390, 22, 0, 2 * M_PI);
  cairo_fill(cr);
  starPath(cr, 600, 390, 12, 3, 6, 0.2);
  setColor(cr, 0xFFFFFF);
  cairo_fill(cr);
  // Hearts rising from the fox.
  Random rnd(5);
  // Each heart steps 14 px right and 26 px up and shrinks by 3, plus rnd.range jitter: heart 0 is
  // near (410, 350) at size 22, and heart 3 is near (452, 272) at size 13.
  for (int i = 0; i < 4; ++i) {
    const double x = 410 + i * 14 + rnd.range(-8, 8), y = 350 - i * 26 + rnd.range(-5, 5);
    heartPath(cr, x, y, 22 - i * 3);
    setLinear(cr, 0, y - 10, 0, y + 10, {kHeartLight, kHeart});
    fillOutlined(cr, 2, kOutline);
  }
  // The name.
  TextStyle title;
  title.face = Face::SerifBoldItalic;
  title.size = 96;
  title.gradient = {0xFFF6D8, kAmberLight, kAmber, kAmberDeep};
  title.outline = 5;
  title.shadow = 7;
  title.shadowAlpha = 0.45;
  setRadial(cr, 560, 170, 260, {{kAmber, 0.35}, {kAmber, 0.0}});
  cairo_paint(cr);
  drawText(cr, "Zomlix!", title, 555, 190, 0.5);
  TextStyle tag;
  tag.face = Face::SansBold;
  tag.size = 17;
  tag.fill = kCream;
  tag.outline = 2;
  drawText(cr, "Guess the word before the fuse runs out!", tag, 555, 236, 0.5);
  return c.picture();
}

}  // namespace

void writeTitlePictures(MediaWriter& out) {
  savePicture(out, "titlescreen/legal", legal(), ImageFormat::Jpeg);
  savePicture(out, "titlescreen/QuillmothLogo", quillmothLogo(), ImageFormat::Png);
  savePicture(out, "titlescreen/QMGames", makerName(), ImageFormat::Png);
  savePicture(out, "titlescreen/presents", presents(), ImageFormat::Png);
  savePicture(out, "titlescreen/TitleScreenB", titleScreen(), ImageFormat::Jpeg);
  // Each entry pairs a file name with its label; "help" yields titlescreen/help,
  // titlescreen/helpover and titlescreen/helpclicked, so four buttons make twelve files.
  const std::pair<const char*, const char*> buttons[] = {
      {"playgame", "Play"}, {"help", "Help"}, {"options", "Options"}, {"exit", "Exit"}};
  for (const auto& [name, text] : buttons) {
    const std::string base = std::string("titlescreen/") + name;
    savePicture(out, base, menuButton(text, ButtonLook::Normal), ImageFormat::Png);
    savePicture(out, base + "over", menuButton(text, ButtonLook::Over), ImageFormat::Png);
    savePicture(out, base + "clicked", menuButton(text, ButtonLook::Clicked), ImageFormat::Png);
  }
}

}  // namespace mediagen
