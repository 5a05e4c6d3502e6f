// Pictures shared by several screens: the wipe cloth, particles, the options dialog's parts,
// dialog backgrounds and buttons, and plain black.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Draw.h"
#include "tools/mediagen/Generators.h"
#include "tools/mediagen/Layout.h"
#include "tools/mediagen/Palette.h"
#include "tools/mediagen/Random.h"

namespace mediagen {
namespace {

using namespace palette;
using namespace layout;

// The wipe cloth: quilted night-blue fabric sprinkled with amber paws and stars, a big cream
// paw print in the middle, and scalloped, stitched edges on the sides that lead and trail.
Picture pawCloth() {
  Canvas c(kPawW, kPawH);
  cairo_t* cr = c.cr();
  setLinear(cr, 0, 0, 0, kPawH, {kNightLight, kNight, kNightDeep});
  cairo_paint(cr);
  // Quilting: a diamond grid of soft seams.
  cairo_set_line_width(cr, 2);
  for (int i = -kPawH; i < kPawW + kPawH; i += 56) {
    setColor(cr, kDusk, 0.35);
    cairo_move_to(cr, i, 0);
    cairo_line_to(cr, i + kPawH, kPawH);
    cairo_move_to(cr, i, 0);
    cairo_line_to(cr, i - kPawH, kPawH);
    cairo_stroke(cr);
  }
  // Little paws and stars at the seam crossings, alternating.
  Random rnd(7);
  for (int row = 0; row * 28 < kPawH + 28; ++row) {
    for (int col = 0; col * 56 < kPawW + 56; ++col) {
      const double x = col * 56 + (row % 2) * 28;
      const double y = row * 28;
      if ((row + col) % 3 == 0) {
        pawPath(cr, x, y, 14, rnd.range(-0.5, 0.5));
        setColor(cr, kAmber, 0.55);
        cairo_fill(cr);
      } else if ((row + col) % 3 == 1) {
        starPath(cr, x, y, 4.5, 1.8, 4);
        setColor(cr, kGlow, 0.6);
        cairo_fill(cr);
      }
    }
  }
  // The big paw in the middle, with a warm glow behind it.
  const double cx = kPawW / 2.0;
  const double cy = kPawH / 2.0 + 10;
  setRadial(cr, cx, cy - 20, 300, {{kAmberLight, 0.45}, {kAmber, 0.15}, {kAmber, 0.0}});
  cairo_paint(cr);
  pawPath(cr, cx + 6, cy + 8, 330);
  setColor(cr, 0x000000, 0.35);
  cairo_fill(cr);
  pawPath(cr, cx, cy, 330);
  setLinear(cr, 0, cy - 170, 0, cy + 140, {kCream, kParchment, kAmberLight});
  fillOutlined(cr, 7, kOutline);
  pawPath(cr, cx, cy, 300);
  setColor(cr, kAmber, 0.25);
  cairo_set_line_width(cr, 4);
  cairo_set_dash(cr, std::vector<double>{12, 9}.data(), 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // Stitches along the leading and trailing edges.
  cairo_set_line_width(cr, 3);
  const double dash[2] = {10, 8};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, kAmberLight, 0.9);
  for (double x : {kPawMargin - 12.0, kPawW - kPawMargin + 12.0}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kPawH);
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  Picture colour = c.picture();

  // Alpha: scallops on the left and right edges, everything else solid.
  Canvas mask(kPawW, kPawH);
  cairo_t* m = mask.cr();
  cairo_set_source_rgb(m, 1, 1, 1);
  cairo_rectangle(m, 20, 0, kPawW - 40, kPawH);
  cairo_fill(m);
  for (double y = 0; y <= kPawH + 20; y += 40) {
    cairo_arc(m, 20, y, 20, 0, 2 * M_PI);
    cairo_arc(m, kPawW - 20, y + 20, 20, 0, 2 * M_PI);
    cairo_fill(m);
  }
  const Picture alpha = mask.picture();
  for (size_t i = 0; i < colour.pixels.size(); ++i) {
    colour.pixels[i] = (colour.pixels[i] & 0xFFFFFF) | (alpha.pixels[i] & 0xFF000000);
  }
  return colour;
}

// A white heart with a soft edge and a gentle shade, so that any tint reads as that colour.
Picture heart() {
  Canvas c(32, 32);
  cairo_t* cr = c.cr();
  heartPath(cr, 16, 16.5, 27);
  setColor(cr, 0xFFFFFF, 0.5);
  cairo_fill(cr);
  Picture glow = blur(c.picture(), 1, 2);
  Canvas out(32, 32);
  out.paint(glow, 0, 0);
  heartPath(out.cr(), 16, 16.5, 24);
  setRadial(out.cr(), 12, 11, 18, {{0xFFFFFF, 1.0}, {0xFFFFFF, 1.0}, {0xDCDCDC, 1.0}});
  cairo_fill(out.cr());
  return out.picture();
}

Picture spark() {
  Canvas c(16, 16);
  cairo_t* cr = c.cr();
  setRadial(cr, 8, 8, 8, {{0xFFFFFF, 1.0}, {0xFFFFFF, 0.55}, {0xFFFFFF, 0.0}});
  cairo_paint(cr);
  starPath(cr, 8, 8, 7.5, 1.4, 4);
  setColor(cr, 0xFFFFFF, 0.9);
  cairo_fill(cr);
  return c.picture();
}

// A soft puff built from overlapping round clouds; alpha falls to nothing at the border.
Picture smoke() {
  Canvas c(64, 64);
  cairo_t* cr = c.cr();
  Random rnd(11);
  for (int i = 0; i < 9; ++i) {
    const double a = i * 2 * M_PI / 9;
    const double r = i == 0 ? 0 : 12;
    const double x = 32 + r * std::cos(a) + rnd.range(-2, 2);
    const double y = 32 + r * std::sin(a) + rnd.range(-2, 2);
    const double size = i == 0 ? 22 : rnd.range(11, 15);
    const uint32_t shade = i % 2 ? 0xE8E8E8 : 0xCFCFCF;
    setRadial(cr, x, y, size, {{shade, 0.55}, {shade, 0.35}, {shade, 0.0}});
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  Picture p = blur(c.picture(), 2, 2);
  // Fade the border out completely so the puff never shows a square edge.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
      const double k = std::clamp((1.0 - d) / 0.25, 0.0, 1.0);
      uint32_t& px = p.at(x, y);
      px = (px & 0xFFFFFF) | uint32_t(std::lround(alphaOf(px) * k)) << 24;
    }
  }
  return p;
}

Picture yellowStar() {
  Canvas c(24, 24);
  cairo_t* cr = c.cr();
  setRadial(cr, 12, 12, 12, {{0xFFFFFF, 0.5}, {0xFFFFFF, 0.0}});
  cairo_paint(cr);
  starPath(cr, 12, 12.5, 10.5, 4.6, 5);
  setRadial(cr, 12, 11, 11, {{0xFFFFFF, 1.0}, {0xFFFDF0, 1.0}, {0xE8E2CF, 1.0}});
  cairo_fill(cr);
  return c.picture();
}

TextStyle labelStyle(double size) {
  TextStyle s;
  s.face = Face::SansBold;
  s.size = size;
  s.fill = 0x5A2E12;
  s.outline = 1.2;
  s.outlineColor = kCream;
  return s;
}

Picture label(const std::string& text, int width, int height, double size) {
  Canvas c(width, height);
  drawText(c.cr(), text, labelStyle(size), 2, height - 6);
  return c.picture();
}

// The heading of the options dialog: a title, not a button. It lies on a patch of the dialog's
// own parchment that hides the dialog's plain header line beneath it.
Picture optionsPlate() {
  Canvas c(80, 34);
  cairo_t* cr = c.cr();
  roundedRect(cr, 0, 0, 80, 34, 8);
  setColor(cr, kParchment);
  cairo_fill(cr);
  TextStyle s;
  s.face = Face::SerifBold;
  s.size = 17;
  s.gradient = {kAmberLight, kAmberDeep};
  s.outline = 1.2;
  drawText(cr, "Options", s, 40, 23, 0.5);
  cairo_move_to(cr, 14, 30.5);
  cairo_line_to(cr, 66, 30.5);
  setColor(cr, kAmber, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return c.picture();
}

// A slider track in three 20-pixel cells: rounded left cap, straight groove, rounded right cap.
Picture sliderTrack() {
  Canvas c(60, 20);
  cairo_t* cr = c.cr();
  roundedRect(cr, 2, 4, 56, 12, 6);
  setLinear(cr, 0, 4, 0, 16, {kNightDeep, kNightLight});
  fillOutlined(cr, 2, kOutline);
  cairo_move_to(cr, 8, 13.5);
  cairo_line_to(cr, 52, 13.5);
  setColor(cr, kAmberLight, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return c.picture();
}

Picture sliderThumb() {
  Canvas c(20, 24);
  cairo_t* cr = c.cr();
  roundedRect(cr, 2, 1.5, 16, 21, 6);
  setLinear(cr, 0, 2, 0, 22, {kGlow, kAmber, kAmberDeep});
  fillOutlined(cr, 2, kOutline);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 7 + i * 3, 8);
    cairo_line_to(cr, 7 + i * 3, 16);
  }
  setColor(cr, kOutline, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return c.picture();
}

// Unchecked box at x 0, checked box (a red tick) at x 24.
Picture checkbox() {
  Canvas c(48, 25);
  cairo_t* cr = c.cr();
  for (int cell = 0; cell < 2; ++cell) {
    const double x = cell * 24;
    roundedRect(cr, x + 2, 2.5, 20, 20, 5);
    setLinear(cr, 0, 2, 0, 22, {0xFFFFFF, kParchment});
    fillOutlined(cr, 2, kOutline);
    if (cell == 1) {
      cairo_move_to(cr, x + 6, 12.5);
      cairo_line_to(cr, x + 10.5, 17.5);
      cairo_line_to(cr, x + 19, 5.5);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
      setColor(cr, kHeart);
      cairo_set_line_width(cr, 2.6);
      cairo_stroke(cr);
    }
  }
  return c.picture();
}

// Nine-part dialog panel: every edge is constant along its run and the centre is flat, so
// the repeated middle cells tile without seams; the corners are within the 32-pixel cells.
Picture dialogPanel() {
  Canvas c(96, 96);
  cairo_t* cr = c.cr();
  roundedRect(cr, 2, 2, 92, 92, 20);
  setColor(cr, kParchment);
  fillOutlined(cr, 3.5, kOutline);
  roundedRect(cr, 9, 9, 78, 78, 13);
  setColor(cr, kAmber, 0.85);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c.picture();
}

// Nine-part dialog button; its height is the button height.
Picture dialogButton() {
  Canvas c(90, 36);
  cairo_t* cr = c.cr();
  roundedRect(cr, 1.5, 1.5, 87, 33, 11);
  setLinear(cr, 0, 2, 0, 34, {kGlow, kAmberLight, kAmber});
  fillOutlined(cr, 2.5, kOutline);
  cairo_move_to(cr, 12, 7);
  cairo_line_to(cr, 78, 7);
  setColor(cr, 0xFFFFFF, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c.picture();
}

Picture black() { return Picture(16, 16, 0xFF000000); }

}  // namespace

void writeSharedPictures(MediaWriter& out) {
  savePicture(out, "global/paw", pawCloth(), ImageFormat::JpegWithAlpha);
  savePicture(out, "global/star", heart(), ImageFormat::Tga);
  savePicture(out, "global/spark", spark(), ImageFormat::Png);
  savePicture(out, "global/smoke", smoke(), ImageFormat::Png);
  savePicture(out, "global/yellowstar", yellowStar(), ImageFormat::Png);
  savePicture(out, "global/OptionsText", optionsPlate(), ImageFormat::Png);
  savePicture(out, "global/MusicText", label("Music", 120, 24, 16), ImageFormat::Png);
  savePicture(out, "global/SoundEffectsText", label("Sound Effects", 170, 24, 16), ImageFormat::Png);
  savePicture(out, "global/FullScreenText", label("Full Screen", 130, 24, 16), ImageFormat::Png);
  savePicture(out, "global/slider", sliderTrack(), ImageFormat::Png);
  savePicture(out, "global/slider_thumb", sliderThumb(), ImageFormat::Png);
  savePicture(out, "global/checkbox", checkbox(), ImageFormat::Png);
  const Picture panel = dialogPanel();
  savePicture(out, "global/dialog", panel, ImageFormat::Png);
  savePicture(out, "system/images/dialog", panel, ImageFormat::Png);
  const Picture button = dialogButton();
  savePicture(out, "global/dialog_btn", button, ImageFormat::Png);
  savePicture(out, "system/images/dialog_btn", button, ImageFormat::Png);
  savePicture(out, "global/black", black(), ImageFormat::Gif);
  savePicture(out, "level1/black", black(), ImageFormat::Gif);
}

}  // namespace mediagen
