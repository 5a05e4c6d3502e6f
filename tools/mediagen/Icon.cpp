// The game's icon: the pet on a night-blue tile with a heart and a lit bomb, drawn as vectors so
// the same drawing gives the window icon in the media folder, the desktop icon at every size and
// a scalable SVG.
#include <cairo-svg.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Draw.h"
#include "tools/mediagen/Generators.h"
#include "tools/mediagen/Palette.h"
#include "tools/mediagen/Pet.h"
#include "tools/mediagen/Scenery.h"

namespace mediagen {
namespace {

using namespace palette;

constexpr double kIconUnits = 256.0;
const int kDesktopSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Draws the icon into a kIconUnits square.
void drawIcon(cairo_t* cr) {
  roundedRect(cr, 10, 10, 236, 236, 52);
  setLinear(cr, 0, 10, 0, 246, {kNightLight, kNight, kNightDeep});
  fillOutlined(cr, 8, kOutline);

  const struct {
    double x, y, r;
  } stars[] = {{52, 56, 7}, {96, 34, 4.5}, {206, 104, 5}, {36, 118, 4}};
  for (const auto& s : stars) {
    starPath(cr, s.x, s.y, s.r, s.r * 0.45, 4);
    setColor(cr, kGlow);
    cairo_fill(cr);
  }

  // The bomb behind the pet, its fuse lit.
  drawBomb(cr, 182, 178, 34, 204, 136);
  cairo_move_to(cr, 200, 146);
  cairo_curve_to(cr, 206, 130, 214, 126, 220, 118);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, kRope);
  cairo_stroke(cr);
  starPath(cr, 221, 116, 15, 6, 8);
  setRadial(cr, 221, 116, 15, {{kWhite, 1.0}, {kAmberLight, 1.0}, {kAmber, 1.0}});
  cairo_fill(cr);

  // The pet, sitting, looking ahead.
  drawSittingPet(cr, 4, 46, 2.05, 0.4, 0.1);

  heartPath(cr, 170, 58, 42);
  setLinear(cr, 150, 38, 190, 80, {kHeartLight, kHeart});
  fillOutlined(cr, 5, kOutline);
}

Picture iconPicture(int size) {
  Canvas canvas(size, size);
  cairo_scale(canvas.cr(), size / kIconUnits, size / kIconUnits);
  drawIcon(canvas.cr());
  return canvas.picture();
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

Bytes iconSvg() {
  Bytes svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(appendBytes, &svg, kIconUnits, kIconUnits);
  cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
  cairo_t* cr = cairo_create(surface);
  drawIcon(cr);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS || svg.empty()) throw std::runtime_error("icon SVG failed");
  return svg;
}

}  // namespace

void writeWindowIcon(MediaWriter& out) { savePicture(out, "global/icon", iconPicture(kWindowIconSize), ImageFormat::Png); }

void writeDesktopIcons(MediaWriter& out, const std::string& name) {
  for (int size : kDesktopSizes) {
    const std::string folder = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/";
    out.write(folder + name + ".png", encodePng(iconPicture(size)));
  }
  out.write("hicolor/scalable/apps/" + name + ".svg", iconSvg());
}

}  // namespace mediagen
