// The pet's four sprite sheets (idle, lying down, looking around while lying, walking) and
// its shadow. Frames are cells of equal size, numbered row by row from the top left; the
// game plays them at 30 frames per second.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Draw.h"
#include "tools/mediagen/Generators.h"
#include "tools/mediagen/Layout.h"
#include "tools/mediagen/Pet.h"

namespace mediagen {
namespace {

using namespace layout;

double smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The fox in the sheets is drawn a little smaller than its full rig, about the middle of its
// shadow on the ground, so that its nose, tail and ear tips keep clear of the cell edges (the
// cells cannot grow: the shadow and the mirrored frames rely on the 100-pixel idle cell).
constexpr double kSheetScale = 0.92;
constexpr double kGroundX = 35 + kShadowW / 2.0;
constexpr double kGroundY = 82;

// Draws frames 0..used-1 into a rows x columns sheet of cellW x cellH cells. The origin of each
// cell is shifted by (dx, dy) so that every sheet shares the idle cell's coordinates.
Picture sheet(int rows, int columns, int used, int cellW, int cellH, double dx, double dy,
              const std::function<PetPose(int)>& poseOf) {
  Canvas c(columns * cellW, rows * cellH);
  cairo_t* cr = c.cr();
  for (int f = 0; f < used; ++f) {
    cairo_save(cr);
    cairo_rectangle(cr, (f % columns) * cellW, (f / columns) * cellH, cellW, cellH);
    cairo_clip(cr);
    cairo_translate(cr, (f % columns) * cellW + dx, (f / columns) * cellH + dy);
    cairo_translate(cr, kGroundX, kGroundY);
    cairo_scale(cr, kSheetScale, kSheetScale);
    cairo_translate(cr, -kGroundX, -kGroundY);
    drawPet(cr, poseOf(f));
    cairo_restore(cr);
  }
  return c.picture();
}

// Idle: one breath and two tail swings per 49-frame loop, a blink and an ear twitch.
PetPose idlePose(int f) {
  PetPose p;
  const double a = 2 * M_PI * f / 49.0;
  p.breathe = std::sin(a);
  p.tail = 0.16 * std::sin(2 * a);
  p.headTilt = 0.03 * std::sin(a + 0.6);
  if (f >= 18 && f <= 22) p.blink = 1.0 - std::abs(f - 20) / 2.5;
  if (f >= 34 && f <= 40) p.earTwitch = std::sin(M_PI * (f - 34) / 6.0);
  return p;
}

// Lying down: from the idle rest pose to curled up with sleepy eyes, 29 frames.
PetPose layDownPose(int f) {
  PetPose p;
  const double t = f / 28.0;
  p.lie = smooth(t);
  p.blink = 0.45 * smooth((t - 0.6) / 0.4);
  p.tail = 0;
  return p;
}

// Looking around while lying: lift the head, look back over the shoulder and ahead again.
PetPose layLookPose(int f) {
  PetPose p;
  p.lie = 1;
  const double t = f / 14.0;
  p.headRaise = smooth(t / 0.35);
  p.blink = 0.45 * (1 - smooth(t / 0.25));
  p.look = f > 5 ? -std::sin(M_PI * (f - 5) / 9.0) : 0.0;
  p.headTilt = 0.14 * p.look;
  p.earTwitch = f > 8 ? 0.4 * std::sin(M_PI * (f - 8) / 6.0) : 0.0;
  p.tail = 0.3 * std::sin(M_PI * t);
  return p;
}

// Walking: one full cycle of both steps in 30 frames; the game moves the sprite 40 pixels
// a second, so each step covers about 20 pixels of ground.
PetPose walkPose(int f) {
  PetPose p;
  p.walking = true;
  p.walkPhase = 2 * M_PI * f / 30.0;
  p.bob = 0.8 * std::abs(std::sin(p.walkPhase));
  p.breathe = std::sin(p.walkPhase * 2) * 0.5;
  return p;
}

Picture shadow() {
  Canvas c(kShadowW, kShadowH);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, kShadowW / 2.0, kShadowH / 2.0);
  cairo_scale(cr, kShadowW / 2.0, kShadowH / 2.0);
  setRadial(cr, 0, 0, 1, {{0x000000, 0.8}, {0x000000, 0.55}, {0x000000, 0.0}});
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  return c.picture();
}

}  // namespace

void writePetSheets(MediaWriter& out) {
  savePicture(out, "level1/idle1", sheet(7, 7, 49, kPetW, kPetH, 0, 0, idlePose), ImageFormat::Png);
  savePicture(out, "level1/laydown", sheet(5, 7, 29, kLayDownW, kPetH, 5, 0, layDownPose), ImageFormat::Png);
  savePicture(out, "level1/laylook", sheet(2, 11, 15, kLayLookW, kLayLookH, -kLayLookX, -kLayLookY, layLookPose),
              ImageFormat::Png);
  savePicture(out, "level1/walk", sheet(4, 8, 30, kPetW, kPetH, 0, 0, walkPose), ImageFormat::Png);
  savePicture(out, "level1/shadow", shadow(), ImageFormat::Png);
}

}  // namespace mediagen
