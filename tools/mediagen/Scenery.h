#pragma once
// Night scenery shared by the full-screen pictures: a deep blue sky with stars and a moon,
// rolling hills, glowing lanterns and a bomb with its fuse cap.
#include <cairo.h>

#include <cstdint>

namespace mediagen {

void drawNightSky(cairo_t* cr, int width, int height, uint64_t seed, double moonX, double moonY);
// A hill line across the picture: base height y, waviness amplitude, filled down to the bottom.
void drawHills(cairo_t* cr, int width, int height, double y, double amplitude, double phase, uint32_t top,
               uint32_t bottom, bool outline);
void drawLantern(cairo_t* cr, double x, double y, double scale);
// A round cartoon bomb; (capX, capY) is where its fuse enters.
void drawBomb(cairo_t* cr, double cx, double cy, double radius, double capX, double capY);
// A parchment sheet with a dark ink border and rounded corners.
void drawParchment(cairo_t* cr, double x, double y, double w, double h, uint64_t seed);

}  // namespace mediagen
