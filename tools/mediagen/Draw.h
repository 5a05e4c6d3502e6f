#pragma once
// Small drawing vocabulary shared by all the pictures: colours, rounded shapes, gradients,
// hearts, stars and paws, text set in DejaVu, and soft blurs for glows and shadows.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/mediagen/FontLibrary.h"
#include "tools/mediagen/Picture.h"

namespace mediagen {

void setColor(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha = 1.0);
// A linear gradient from (x0, y0) to (x1, y1) through evenly spaced colours; set as the source.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<uint32_t>& colours);
// A radial gradient centred on (cx, cy) from radius 0 to r; set as the source.
void setRadial(cairo_t* cr, double cx, double cy, double r, const std::vector<std::pair<uint32_t, double>>& colourAlpha);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0.0);
// A paw print: one pad and four toes, centred on (cx, cy), about size wide.
void pawPath(cairo_t* cr, double cx, double cy, double size, double angle = 0.0);
// Fills the current path with the current source, then strokes it with the ink outline.
void fillOutlined(cairo_t* cr, double lineWidth, uint32_t ink);

struct TextStyle {
  Face face = Face::SansBold;
  double size = 20.0;
  uint32_t fill = 0xFFFFFF;
  double fillAlpha = 1.0;
  double outline = 0.0;  // stroke width around the letters, 0 for none
  uint32_t outlineColor = 0x24141C;
  double shadow = 0.0;  // offset of a soft drop shadow, 0 for none
  double shadowAlpha = 0.5;
  std::vector<uint32_t> gradient;  // vertical fill gradient over the letters, overrides fill
};

double textWidth(const std::string& text, const TextStyle& style);
// Draws text with its baseline at y; align 0 puts its left edge at x, 0.5 its centre, 1 its right.
void drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y, double align = 0.0);
// Word-wraps a paragraph into a column and returns the baseline after the last line.
double drawParagraph(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y, double width,
                     double lineHeight);

// Box blur of all four channels (straight alpha handled through premultiplication).
Picture blur(const Picture& picture, int radius, int passes = 3);

}  // namespace mediagen
