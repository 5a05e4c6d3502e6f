/*
 * Draws button pictures on a Canvas in three looks. Each button paints a drop shadow, which the
 * clicked look skips, and a glow stroke, which only the over look has. The body shape follows,
 * moved 1.5 pixels down and right when clicked, filled with a three-colour vertical gradient
 * chosen by the look and outlined. Last comes a centred outlined label. The result is copied out
 * as a Picture.
 */
#include "tools/mediagen/Buttons.h"

#include <cmath>

#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Draw.h"
#include "tools/mediagen/Layout.h"
#include "tools/mediagen/Palette.h"

namespace mediagen {
namespace {

using namespace palette;

// Top to bottom colours of the body gradient; Normal breaks out of the switch to the default list.
std::vector<uint32_t> bodyColours(ButtonLook look) {
  switch (look) {
    case ButtonLook::Over: return {0xFFF4C8, kGlow, kAmberLight};
    case ButtonLook::Clicked: return {kAmber, kAmberDeep, 0xA34E12};
    case ButtonLook::Normal: break;
  }
  return {kGlow, kAmberLight, kAmber};
}

// Labels share the bold face and a 2.2-pixel outline; clicked swaps the white-to-cream fill for
// parchment tones.
TextStyle labelStyle(double size, ButtonLook look) {
  TextStyle s;
  s.face = Face::SansBold;
  s.size = size;
  s.outline = 2.2;
  s.outlineColor = kOutline;
  s.gradient = look == ButtonLook::Clicked ? std::vector<uint32_t>{kParchment, kParchmentDark}
                                           : std::vector<uint32_t>{0xFFFFFF, kCream};
  return s;
}

}  // namespace

Picture menuButton(const std::string& text, ButtonLook look) {
  using namespace layout;
  Canvas c(kMenuW, kMenuH);
  cairo_t* cr = c.cr();
  // The press moves body and label while the shadow is absent, so the button appears pushed onto
  // where its shadow was.
  const double press = look == ButtonLook::Clicked ? 1.5 : 0.0;
  // Shadow, then the sign: straight on the left (hidden past the window edge), round on the right.
  auto sign = [&](double dx, double dy) {
    // The right end is a half circle with half the sign's height as its radius; starting at x −10
    // keeps the straight left end off the canvas.
    const double top = 6 + dy, bottom = kMenuH - 8 + dy, right = kMenuW - 6 + dx, r = (bottom - top) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -10, top);
    cairo_line_to(cr, right - r, top);
    cairo_arc(cr, right - r, top + r, r, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, -10, bottom);
    cairo_close_path(cr);
  };
  if (look != ButtonLook::Clicked) {
    sign(3, 4);
    setColor(cr, 0x000000, 0.35);
    cairo_fill(cr);
  }
  if (look == ButtonLook::Over) {
    sign(0, 0);
    setColor(cr, kGlow, 0.6);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  }
  // Only this body path takes the press; the highlight, paw and label add it themselves.
  sign(press, press);
  setLinear(cr, 0, 6, 0, kMenuH - 8, bodyColours(look));
  fillOutlined(cr, 3, kOutline);
  // A highlight along the top and a row of little paw prints on the hidden-side end.
  cairo_move_to(cr, 0, 13 + press);
  // The highlight stops 40 pixels short of the right edge, before the rounded end.
  cairo_line_to(cr, kMenuW - 40, 13 + press);
  setColor(cr, 0xFFFFFF, look == ButtonLook::Clicked ? 0.15 : 0.45);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  pawPath(cr, kMenuW - 32 + press, kMenuH / 2.0 - 1 + press, 20, 0.3);
  setColor(cr, look == ButtonLook::Over ? kHeart : kAmberDeep, 0.8);
  cairo_fill(cr);
  // Centred over the visible part between kMenuHidden and 40 pixels short of the right edge, with
  // the baseline 9 pixels below the middle.
  drawText(cr, text, labelStyle(26, look), kMenuHidden + (kMenuW - kMenuHidden - 40) / 2.0 + press,
           kMenuH / 2.0 + 9 + press, 0.5);
  return c.picture();
}

Picture pillButton(const std::string& text, int width, int height, double fontSize, ButtonLook look) {
  Canvas c(width, height);
  cairo_t* cr = c.cr();
  const double press = look == ButtonLook::Clicked ? 1.5 : 0.0;
  // Half the body height, so both ends are fully round.
  const double r = (height - 8) / 2.0;
  if (look != ButtonLook::Clicked) {
    roundedRect(cr, 4, 5, width - 7, height - 7, r);
    setColor(cr, 0x000000, 0.35);
    cairo_fill(cr);
  }
  if (look == ButtonLook::Over) {
    roundedRect(cr, 3, 3, width - 8, height - 8, r);
    setColor(cr, kGlow, 0.7);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  roundedRect(cr, 2.5 + press, 2.5 + press, width - 8, height - 8, r);
  setLinear(cr, 0, 2, 0, height - 6, bodyColours(look));
  fillOutlined(cr, 2.5, kOutline);
  // The baseline sits 0.36 font sizes below the body centre, e.g. height 40 and size 20 give 17.5
  // + 7.2 = 24.7.
  drawText(cr, text, labelStyle(fontSize, look), (width - 5) / 2.0 + press, (height - 5) / 2.0 + fontSize * 0.36 + press,
           0.5);
  return c.picture();
}

}  // namespace mediagen
