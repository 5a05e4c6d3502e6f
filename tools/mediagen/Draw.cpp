/*
 * Helpers that set cairo sources and add paths on the caller's context. Colours are 0xRRGGBB
 * integers, gradient stops are spread evenly, and the path builders add closed sub-paths without
 * filling them. The text functions measure with hinting off, as Canvas does. drawText aligns using
 * textWidth, and drawParagraph wraps with both. blur works on a Picture alone, apart from cairo.
 */
#include "tools/mediagen/Draw.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace mediagen {

void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, redOf(rgb) / 255.0, greenOf(rgb) / 255.0, blueOf(rgb) / 255.0, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, redOf(rgb) / 255.0, greenOf(rgb) / 255.0, blueOf(rgb) / 255.0,
                                    alpha);
}

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<uint32_t>& colours) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  const size_t n = colours.size();
  // Evenly spaced, e.g. three colours at 0, 0.5 and 1, and a single colour at 0; the pattern can
  // be released because the context holds its own reference.
  for (size_t i = 0; i < n; ++i) addStop(p, n == 1 ? 0.0 : double(i) / double(n - 1), colours[i]);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r, const std::vector<std::pair<uint32_t, double>>& colourAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  const size_t n = colourAlpha.size();
  for (size_t i = 0; i < n; ++i) {
    addStop(p, n == 1 ? 0.0 : double(i) / double(n - 1), colourAlpha[i].first, colourAlpha[i].second);
  }
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side so opposite corners never overlap.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  // Four Béziers run from the bottom tip up the left lobe to the notch and back down the right,
  // size wide overall.
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.7, cx - s * 1.0, cy + s * 0.25, cx - s * 1.0, cy - s * 0.3);
  cairo_curve_to(cr, cx - s * 1.0, cy - s * 0.85, cx - s * 0.35, cy - s * 1.05, cx, cy - s * 0.55);
  cairo_curve_to(cr, cx + s * 0.35, cy - s * 1.05, cx + s * 1.0, cy - s * 0.85, cx + s * 1.0, cy - s * 0.3);
  cairo_curve_to(cr, cx + s * 1.0, cy + s * 0.25, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate outer and inner radius π/points apart, starting straight up and rotated
    // by turn, e.g. 5 points give 10 vertices 36° apart.
    const double a = turn - M_PI / 2 + M_PI * i / points;
    const double r = (i % 2 == 0) ? outer : inner;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

void pawPath(cairo_t* cr, double cx, double cy, double size, double angle) {
  // Drawn in a 100-unit design space; restore undoes the transform, but the path stays where it
  // was drawn.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, size / 100.0, size / 100.0);
  // Main pad: a rounded, slightly triangular shape.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -2);
  cairo_curve_to(cr, 22, -2, 36, 18, 32, 32);
  cairo_curve_to(cr, 28, 46, 10, 40, 0, 40);
  cairo_curve_to(cr, -10, 40, -28, 46, -32, 32);
  cairo_curve_to(cr, -36, 18, -22, -2, 0, -2);
  cairo_close_path(cr);
  const double toes[4][3] = {{-38, -16, 12}, {-14, -36, 13}, {14, -36, 13}, {38, -16, 12}};
  for (const auto& t : toes) {
    cairo_save(cr);
    cairo_translate(cr, t[0], t[1]);
    // Each toe is a circle stretched 1.25 times vertically; the columns are centre x, centre y and
    // radius.
    cairo_scale(cr, 1.0, 1.25);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, t[2], 0, 2 * M_PI);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void fillOutlined(cairo_t* cr, double lineWidth, uint32_t ink) {
  // Keeps the path so the same outline can be stroked over the fill.
  cairo_fill_preserve(cr);
  setColor(cr, ink);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

namespace {

void selectFont(cairo_t* cr, const TextStyle& style) {
  cairo_set_font_face(cr, FontLibrary::instance().cairoFace(style.face));
  cairo_set_font_size(cr, style.size);
}

}  // namespace

double textWidth(const std::string& text, const TextStyle& style) {
  // A 1×1 scratch surface with hinting off, returning the advance rather than ink extents.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  selectFont(cr, style);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return ext.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y, double align) {
  // align scales the width, e.g. 0.5 starts half the width left of x.
  const double left = x - textWidth(text, style) * align;
  cairo_save(cr);
  selectFont(cr, style);
  if (style.shadow != 0.0) {
    cairo_new_path(cr);
    // The shadow is the same text in black at shadowAlpha, outline widening included, drawn first
    // so the letters cover it.
    cairo_move_to(cr, left + style.shadow, y + style.shadow);
    cairo_text_path(cr, text.c_str());
    setColor(cr, 0x000000, style.shadowAlpha);
    if (style.outline > 0) {
      // Doubled because the fill covers the half of the stroke inside the letters.
      cairo_set_line_width(cr, style.outline * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left, y);
  cairo_text_path(cr, text.c_str());
  if (style.outline > 0) {
    setColor(cr, style.outlineColor);
    cairo_set_line_width(cr, style.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  if (!style.gradient.empty()) {
    // From 0.75 size above the baseline to 0.05 below, e.g. size 20 at y 100 spans 85 to 101.
    setLinear(cr, 0, y - style.size * 0.75, 0, y + style.size * 0.05, style.gradient);
  } else {
    setColor(cr, style.fill, style.fillAlpha);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

double drawParagraph(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y, double width,
                     double lineHeight) {
  std::istringstream words(text);
  std::string word;
  std::string line;
  auto flush = [&] {
    if (line.empty()) return;
    drawText(cr, line, style, x, y);
    y += lineHeight;
    line.clear();
  };
  while (words >> word) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    // A fresh line always takes its first word, so a word wider than the column gets a line of its
    // own.
    if (!line.empty() && textWidth(candidate, style) > width) {
      flush();
      line = word;
    } else {
      line = candidate;
    }
  }
  flush();
  // One lineHeight past the last drawn baseline, or y unchanged if there were no words.
  return y;
}

Picture blur(const Picture& picture, int radius, int passes) {
  const int w = picture.width;
  const int h = picture.height;
  std::vector<double> ch[4];
  for (auto& c : ch) c.resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    const double a = alphaOf(p) / 255.0;
    // Premultiplied so transparent pixels add no colour.
    ch[0][i] = a;
    ch[1][i] = redOf(p) / 255.0 * a;
    ch[2][i] = greenOf(p) / 255.0 * a;
    ch[3][i] = blueOf(p) / 255.0 * a;
  }
  std::vector<double> tmp(std::max(w, h));
  // Samples past the edge count as zero with the divisor kept at 2r+1, so edges fade out.
  const double norm = 1.0 / (2 * radius + 1);
  for (int pass = 0; pass < passes; ++pass) {
    for (auto& c : ch) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          double sum = 0;
          for (int k = -radius; k <= radius; ++k) {
            const int xx = x + k;
            if (xx >= 0 && xx < w) sum += c[size_t(y) * w + xx];
          }
          tmp[size_t(x)] = sum * norm;
        }
        for (int x = 0; x < w; ++x) c[size_t(y) * w + x] = tmp[size_t(x)];
      }
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
          double sum = 0;
          for (int k = -radius; k <= radius; ++k) {
            const int yy = y + k;
            if (yy >= 0 && yy < h) sum += c[size_t(yy) * w + x];
          }
          tmp[size_t(y)] = sum * norm;
        }
        for (int y = 0; y < h; ++y) c[size_t(y) * w + x] = tmp[size_t(y)];
      }
    }
  }
  Picture out(w, h);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const double a = ch[0][i];
    // Pixels with alpha at most 1/512 stay 0, avoiding division by a tiny alpha.
    if (a <= 1.0 / 512) continue;
    auto q = [](double v) { return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L)); };
    out.pixels[i] = argb(q(a), q(ch[1][i] / a), q(ch[2][i] / a), q(ch[3][i] / a));
  }
  return out;
}

}  // namespace mediagen
