/*
 * Shared scenery painters: a starry night sky with an optional moon, a wavy band of hills, a
 * lantern, the bomb with its shadow and cap, and a parchment panel. Each draws into the caller's
 * cairo context at the given position, and random scatter comes from a seeded Random, so one seed
 * always gives the same picture. Transforms and clips are wrapped in save and restore, leaving the
 * caller's matrix and clip as they were, while the source and line width stay as the last step set
 * them.
 */
#include "tools/mediagen/Scenery.h"

#include <cmath>
#include <tuple>

#include "tools/mediagen/Draw.h"
#include "tools/mediagen/Palette.h"
#include "tools/mediagen/Random.h"

namespace mediagen {

using namespace palette;

void drawNightSky(cairo_t* cr, int width, int height, uint64_t seed, double moonX, double moonY) {
  setLinear(cr, 0, 0, 0, height, {kNightDeep, kNight, kDusk, 0x8A5A78});
  cairo_paint(cr);
  Random rnd(seed);
  // Dot count follows the area: 800 x 600 gives 480000 / 2600 = 184 dots, all in the top three
  // quarters and dimmer the lower they sit.
  for (int i = 0; i < width * height / 2600; ++i) {
    const double x = rnd.range(0, width), y = rnd.range(0, height * 0.75);
    const double size = rnd.range(0.6, 1.8);
    setColor(cr, rnd.unit() < 0.3 ? kGlow : 0xFFFFFF, rnd.range(0.35, 0.95) * (1 - y / height));
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // These sparkles draw from the same generator after the dots, so changing the dot count moves
  // them too.
  for (int i = 0; i < 6; ++i) {
    const double x = rnd.range(0, width), y = rnd.range(0, height * 0.45);
    starPath(cr, x, y, rnd.range(4, 7), 1.2, 4);
    setColor(cr, kGlow, 0.85);
    cairo_fill(cr);
  }
  // A negative moonX leaves the moon out.
  if (moonX >= 0) {
    setRadial(cr, moonX, moonY, 110, {{kGlow, 0.35}, {kGlow, 0.08}, {kGlow, 0.0}});
    cairo_paint(cr);
    cairo_arc(cr, moonX, moonY, 38, 0, 2 * M_PI);
    setRadial(cr, moonX - 10, moonY - 10, 50, {{0xFFFBEA, 1.0}, {kGlow, 1.0}, {kAmberLight, 1.0}});
    cairo_fill(cr);
    // A crescent shade and a few soft craters.
    cairo_save(cr);
    cairo_arc(cr, moonX, moonY, 38, 0, 2 * M_PI);
    // The clip keeps the crescent shade and craters inside the moon's disc until the restore
    // below.
    cairo_clip(cr);
    cairo_arc(cr, moonX + 22, moonY - 8, 36, 0, 2 * M_PI);
    setColor(cr, kAmber, 0.25);
    cairo_fill(cr);
    for (auto [dx, dy, r] : {std::tuple{-12.0, 8.0, 6.0}, {6.0, -14.0, 4.0}, {-18.0, -10.0, 3.5}}) {
      cairo_arc(cr, moonX + dx, moonY + dy, r, 0, 2 * M_PI);
      setColor(cr, kAmber, 0.3);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

void drawHills(cairo_t* cr, int width, int height, double y, double amplitude, double phase, uint32_t top,
               uint32_t bottom, bool outline) {
  cairo_new_path(cr);
  // Starting below and left of the picture and sampling every 5 pixels up to width + 10 closes the
  // band under the bottom edge with no gap at either side.
  cairo_move_to(cr, -10, height + 10);
  for (int x = -10; x <= width + 10; x += 5) {
    // The two waves weigh 0.7 and 0.3, so the crest stays within y plus or minus amplitude: with
    // 18, between y - 18 and y + 18.
    const double h = y + amplitude * (std::sin(x * 0.009 + phase) * 0.7 + std::sin(x * 0.021 + phase * 2.3) * 0.3);
    cairo_line_to(cr, x, h);
  }
  cairo_line_to(cr, width + 10, height + 10);
  cairo_close_path(cr);
  // The gradient starts at the highest possible crest, so the top colour lies on the peaks.
  setLinear(cr, 0, y - amplitude, 0, height, {top, bottom});
  if (outline) {
    fillOutlined(cr, 3, kOutline);
  } else {
    cairo_fill(cr);
  }
}

void drawLantern(cairo_t* cr, double x, double y, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // Sizes are in lantern units times scale: at 0.9 the glow reaches 54 pixels. The glow goes first
  // so the body paints over it.
  setRadial(cr, 0, 6, 60, {{kAmberLight, 0.55}, {kAmber, 0.18}, {kAmber, 0.0}});
  cairo_arc(cr, 0, 6, 60, 0, 2 * M_PI);
  cairo_fill(cr);
  // Handle, cap, glass and base.
  cairo_arc(cr, 0, -14, 6, M_PI, 2 * M_PI);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  roundedRect(cr, -10, -14, 20, 6, 2);
  setColor(cr, 0x3A2A30);
  fillOutlined(cr, 2, kOutline);
  roundedRect(cr, -9, -8, 18, 24, 5);
  setRadial(cr, 0, 4, 16, {{0xFFFBEA, 1.0}, {kAmberLight, 1.0}, {kAmber, 1.0}});
  fillOutlined(cr, 2, kOutline);
  roundedRect(cr, -11, 16, 22, 5, 2);
  setColor(cr, 0x3A2A30);
  fillOutlined(cr, 2, kOutline);
  cairo_restore(cr);
}

void drawBomb(cairo_t* cr, double cx, double cy, double radius, double capX, double capY) {
  // Shadow on the ground.
  cairo_save(cr);
  // The ellipse path is built under the transform, and the restore comes before the fill, so the
  // fill itself is not scaled.
  cairo_translate(cr, cx + 4, cy + radius - 2);
  cairo_scale(cr, radius * 1.1, radius * 0.25);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, 0x000000, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  setRadial(cr, cx - radius * 0.35, cy - radius * 0.4, radius * 1.5, {{kBombLight, 1.0}, {kBomb, 1.0}, {0x12141E, 1.0}});
  fillOutlined(cr, 3, kOutline);
  // Shine.
  cairo_save(cr);
  cairo_translate(cr, cx - radius * 0.38, cy - radius * 0.42);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, radius * 0.28, radius * 0.14);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, 0xFFFFFF, 0.55);
  cairo_fill(cr);
  // The brass cap where the fuse goes in, turned towards it.
  const double a = std::atan2(capY - cy, capX - cx);
  cairo_save(cr);
  cairo_translate(cr, cx + std::cos(a) * radius * 0.92, cy + std::sin(a) * radius * 0.92);
  cairo_rotate(cr, a + M_PI / 2);
  roundedRect(cr, -9, -8, 18, 12, 3);
  setLinear(cr, -9, 0, 9, 0, {kAmberDeep, kAmberLight, kAmber});
  fillOutlined(cr, 2.5, kOutline);
  cairo_restore(cr);
}

void drawParchment(cairo_t* cr, double x, double y, double w, double h, uint64_t seed) {
  // Drop shadow first, offset 6 right and 8 down, so the sheet covers all but its lower right.
  roundedRect(cr, x + 6, y + 8, w, h, 22);
  setColor(cr, 0x000000, 0.35);
  cairo_fill(cr);
  roundedRect(cr, x, y, w, h, 22);
  setLinear(cr, x, y, x, y + h, {0xFBEBCB, kParchment, kParchmentDark});
  fillOutlined(cr, 4, kOutline);
  // Faint paper fibres.
  Random rnd(seed);
  cairo_save(cr);
  roundedRect(cr, x + 3, y + 3, w - 6, h - 6, 20);
  cairo_clip(cr);
  // Fibre count follows the area: 462 x 362 gives 185 fibres, clipped just inside the rim.
  for (int i = 0; i < int(w * h / 900); ++i) {
    const double fx = rnd.range(x, x + w), fy = rnd.range(y, y + h);
    cairo_move_to(cr, fx, fy);
    cairo_rel_line_to(cr, rnd.range(-10, 10), rnd.range(-2, 2));
    setColor(cr, kAmberDeep, rnd.range(0.04, 0.1));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  roundedRect(cr, x + 10, y + 10, w - 20, h - 20, 15);
  setColor(cr, kAmber, 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace mediagen
