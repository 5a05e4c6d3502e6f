#pragma once
// The pet: a small, round, fox-like creature drawn from a handful of pose parameters, so
// every frame of every sheet comes from the same body and reads as one character. It faces
// right; coordinates are those of a 100 x 90 idle cell with the feet on y 82.
#include <cairo.h>

namespace mediagen {

struct PetPose {
  double breathe = 0;    // -1..1: chest in and out
  double tail = 0;       // tail swing, radians
  double headTilt = 0;   // radians
  double headDip = 0;    // pixels the head sinks
  double look = 0;       // -1 looks back (left) .. 1 looks ahead (right)
  double blink = 0;      // 0 open .. 1 shut
  double earTwitch = 0;  // 0..1 folds the back ear
  double lie = 0;        // 0 sitting .. 1 lying curled up
  double headRaise = 0;  // 0..1 lifts the head while lying
  bool walking = false;
  double walkPhase = 0;  // radians, one step cycle per 2 pi
  double bob = 0;        // pixels the whole body rises
  bool singed = false;   // sooty, frizzled, dizzy (after the bomb)
};

void drawPet(cairo_t* cr, const PetPose& pose);
// The pet sitting at rest with its idle cell's origin at (x, y), drawn scale times its cell size.
void drawSittingPet(cairo_t* cr, double x, double y, double scale, double look, double tail);

}  // namespace mediagen
