/*
 * Draws the pet with cairo from a PetPose. makeRig turns the pose into centres, radii and curves:
 * a walking rig with four swinging legs, or one that blends from sitting at lie 0 to lying at lie
 * 1. drawPet paints tail, body, legs and head from that rig, back to front. Shapes get a vertical
 * fur gradient and an ink outline. The singed flag swaps in greyer colours, spiral eyes, tufts and
 * soot. drawSittingPet draws a pose with only look and tail set, at a given origin and scale.
 */
#include "tools/mediagen/Pet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mediagen/Draw.h"
#include "tools/mediagen/Palette.h"

namespace mediagen {
namespace {

using namespace palette;

// The outline width shared by the tail, body, ears and head. drawBody also insets its haunch
// overfill by half of it.
constexpr double kInk = 2.2;

// The result is not clamped: t = 0 gives a, t = 1 gives b.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

struct Pt {
  double x, y;
};
Pt lerp(Pt a, Pt b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

struct Leg {
  Pt hip;
  Pt foot;
  bool far;  // behind the body, drawn darker
};

// Coordinates are in the pet's cell. Only the walking branch fills legs, and only the other branch
// fills frontPaws.
struct Rig {
  Pt body;
  double bodyRx, bodyRy;
  Pt head;
  double headR, headTilt;
  Pt tail[4];  // cubic: base, two controls, tip
  double tailWidth;
  Pt haunch;
  double haunchRx, haunchRy;
  std::vector<Leg> legs;
  std::vector<Pt> frontPaws;
};

// The walking branch ignores lie, and the sitting and lying branch ignores walkPhase.
Rig makeRig(const PetPose& p) {
  Rig r;
  const double b = p.bob;
  if (p.walking) {
    const double ph = p.walkPhase;
    // abs(sin) peaks twice per stride, up to 1.5 at ph = π/2. The body, tail base, haunch and hips
    // rise by the full lift, the head by 70 %.
    const double lift = std::abs(std::sin(ph)) * 1.5;
    r.body = {64, 61 - b - lift};
    r.bodyRx = 21;
    r.bodyRy = 16 + p.breathe * 0.5;
    r.head = {80, 41 - b - lift * 0.7 + p.headDip};
    r.headR = 16.5;
    r.headTilt = p.headTilt + 0.05 * std::sin(ph * 2);
    const double sway = std::sin(ph) * 4;
    r.tail[0] = {48, 60 - b - lift};
    r.tail[1] = {34, 50 - b};
    r.tail[2] = {24, 44 + sway * 0.5 - b};
    r.tail[3] = {14, 50 + sway - b};
    r.tailWidth = 10;
    r.haunch = {52, 64 - b - lift};
    r.haunchRx = 9;
    r.haunchRy = 9;
    // Diagonal pairs move together: near-front with far-hind, far-front with near-hind.
    auto leg = [&](double hipX, double phase, bool far) {
      const double s = std::sin(ph + phase);
      // The foot swings ±7 pixels with sin and rises only while cos is positive. At ph + phase = 0
      // it sits under the hip, 4 pixels up.
      const double up = std::max(0.0, std::cos(ph + phase)) * 4;
      const double dy = far ? -1.0 : 0.0;
      r.legs.push_back({{hipX, 70 - b - lift}, {hipX + s * 7, 82 - up + dy}, far});
    };
    // Legs with phase π move half a stride after those with phase 0.
    leg(78, M_PI, true);
    leg(52, 0, true);
    leg(74, 0, false);
    leg(56, M_PI, false);
    return r;
  }
  // bob appears only at the sitting end of each blend, so a fully lying pet does not bob.
  const double t = std::clamp(p.lie, 0.0, 1.0);
  const double breathe = p.breathe;
  r.body = lerp(Pt{64, 63 - b}, Pt{68, 69}, t);
  r.bodyRx = lerp(19 - breathe * 0.3, 21 - breathe * 0.3, t);
  r.bodyRy = lerp(19 + breathe * 0.8, 12 + breathe * 0.6, t);
  Pt headSit{77, 38 - b + breathe * 0.4 + p.headDip};
  // Lying down the head sinks forward first, then settles on the paws.
  const double dip = std::sin(t * M_PI) * 4;
  // headRaise 1 lifts the lying head 4 pixels and cancels the extra 0.12 tilt.
  Pt headLie{79, 58 - p.headRaise * 4};
  r.head = lerp(headSit, headLie, t);
  r.head.y += dip;
  r.headR = 17;  // lying or sitting, the same head and ears
  r.headTilt = p.headTilt + lerp(0, 0.12 * (1 - p.headRaise), t);
  const Pt sitTail[4] = {{50, 72 - b}, {30, 80}, {14, 64}, {22, 42 + p.tail * 12}};
  const Pt lieTail[4] = {{54, 72}, {52, 80}, {60, 84}, {77, 80 + p.tail * 2}};
  // On the way down the tail tucks in behind the body before it wraps round to the front: a
  // tail curling round in view would bend tighter than its own width and fold into a wedge.
  const Pt midTail[4] = {{52, 72}, {44, 72}, {46, 64}, {54, 60}};
  // Blends the three key shapes per point as a quadratic Bézier. At t = 0.5 the base x is 0.25·50
  // + 0.5·52 + 0.25·54 = 52.
  for (int i = 0; i < 4; ++i) r.tail[i] = lerp(lerp(sitTail[i], midTail[i], t), lerp(midTail[i], lieTail[i], t), t);
  if (t < 1) {
    // Swing the sitting tail about its base.
    const double a = p.tail * (1 - t);
    for (int i = 1; i < 4; ++i) {
      const double dx = r.tail[i].x - r.tail[0].x, dy = r.tail[i].y - r.tail[0].y;
      r.tail[i] = {r.tail[0].x + dx * std::cos(a) - dy * std::sin(a), r.tail[0].y + dx * std::sin(a) + dy * std::cos(a)};
    }
  }
  r.tailWidth = lerp(11, 5.5, t);
  r.haunch = lerp(Pt{54, 73 - b * 0.5}, Pt{58, 72}, t);
  r.haunchRx = lerp(11, 11, t);
  r.haunchRy = lerp(8.5, 7, t);
  // The front paws slide 6 pixels forward on the way down.
  r.frontPaws = {lerp(Pt{68, 80}, Pt{74, 80}, t), lerp(Pt{78, 80}, Pt{84, 80}, t)};
  return r;
}

// Cubic Bézier in Bernstein form: t = 0 gives c[0] and t = 1 gives c[3].
Pt bezier(const Pt* c, double t) {
  const double u = 1 - t;
  return {u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x,
          u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y};
}

// The plume between t0 and t1 of the tail curve, as a closed path.
void tailPath(cairo_t* cr, const Rig& r, double t0, double t1) {
  const int n = 28;
  std::vector<Pt> left, right;
  for (int i = 0; i <= n; ++i) {
    const double t = t0 + (t1 - t0) * i / n;
    // The tangent comes from points 0.01 either side, clamped to the curve's ends. The normal is
    // that tangent turned a quarter turn, and the length floor avoids a division by zero.
    const Pt a = bezier(r.tail, std::max(0.0, t - 0.01));
    const Pt c = bezier(r.tail, std::min(1.0, t + 0.01));
    double nx = -(c.y - a.y), ny = c.x - a.x;
    const double len = std::max(1e-6, std::hypot(nx, ny));
    nx /= len;
    ny /= len;
    // Bushy: thin at the base, full in the middle, a soft round tip.
    const double w = r.tailWidth * std::pow(std::sin(M_PI * (0.12 + 0.88 * t)), 0.6) + 1.5;
    const Pt m = bezier(r.tail, t);
    left.push_back({m.x + nx * w, m.y + ny * w});
    right.push_back({m.x - nx * w, m.y - ny * w});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (size_t i = 1; i < left.size(); ++i) cairo_line_to(cr, left[i].x, left[i].y);
  const Pt tip = bezier(r.tail, t1);
  const Pt last = right.back();
  // The round tip extends both edges 1.5 times the direction of the curve's last 0.05 before
  // joining the right edge.
  cairo_curve_to(cr, left.back().x + (tip.x - bezier(r.tail, t1 - 0.05).x) * 1.5,
                 left.back().y + (tip.y - bezier(r.tail, t1 - 0.05).y) * 1.5,
                 last.x + (tip.x - bezier(r.tail, t1 - 0.05).x) * 1.5, last.y + (tip.y - bezier(r.tail, t1 - 0.05).y) * 1.5,
                 last.x, last.y);
  for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
}

// Scaling happens inside save/restore. The path survives the restore, but a later stroke is not
// stretched by the scale.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // The new sub-path keeps the arc from being joined to the previous current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void furFill(cairo_t* cr, double top, double bottom, bool singed) {
  if (singed) {
    setLinear(cr, 0, top, 0, bottom, {0xC07040, 0x9A5530});
  } else {
    setLinear(cr, 0, top, 0, bottom, {kFoxLight, kFox, kFoxDark});
  }
}

// First the tail is filled and outlined. Then the cream tip (0.72 to 1) is filled clipped to the
// tail so it cannot spill outside. The outline is stroked again because the tip fill covered its
// inner half.
void drawTail(cairo_t* cr, const Rig& r, const PetPose& p) {
  tailPath(cr, r, 0, 1);
  furFill(cr, r.tail[3].y - 10, r.tail[0].y + 10, p.singed);
  fillOutlined(cr, kInk, kOutline);
  // White tip.
  cairo_save(cr);
  tailPath(cr, r, 0, 1);
  cairo_clip(cr);
  tailPath(cr, r, 0.72, 1.0);
  setColor(cr, p.singed ? 0xB8B0A8 : kCream);
  cairo_fill(cr);
  cairo_restore(cr);
  tailPath(cr, r, 0, 1);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, kInk);
  cairo_stroke(cr);
}

void drawLeg(cairo_t* cr, const Leg& leg, const PetPose& p) {
  // A wide ink stroke under a 5-wide fur stroke gives a 1.75-pixel outline on each side. Both end
  // 2 pixels above the foot, inside the paw ellipse.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, leg.hip.x, leg.hip.y);
  cairo_line_to(cr, leg.foot.x, leg.foot.y - 2);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 8.5);
  cairo_stroke(cr);
  cairo_move_to(cr, leg.hip.x, leg.hip.y);
  cairo_line_to(cr, leg.foot.x, leg.foot.y - 2);
  setColor(cr, leg.far ? kFoxDark : (p.singed ? 0x9A5530 : kFox));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  ellipse(cr, leg.foot.x + 1.5, leg.foot.y - 1.5, 4.5, 3);
  setColor(cr, leg.far ? 0x3A2A30 : 0x4A3238);
  fillOutlined(cr, 1.6, kOutline);
}

// Paint order is haunch, body, haunch overfill, belly, then the haunch arc and paws. Later shapes
// cover earlier outlines.
void drawBody(cairo_t* cr, const Rig& r, const PetPose& p) {
  if (!p.walking) {
    ellipse(cr, r.haunch.x, r.haunch.y, r.haunchRx, r.haunchRy);
    furFill(cr, r.haunch.y - r.haunchRy, r.haunch.y + r.haunchRy, p.singed);
    fillOutlined(cr, kInk, kOutline);
  }
  ellipse(cr, r.body.x, r.body.y, r.bodyRx, r.bodyRy);
  furFill(cr, r.body.y - r.bodyRy, r.body.y + r.bodyRy, p.singed);
  fillOutlined(cr, kInk, kOutline);
  if (!p.walking) {
    // The haunch is one shape with the body: its fur again, just inside its own ink, hides the
    // body's outline where it would run across the haunch.
    ellipse(cr, r.haunch.x, r.haunch.y, r.haunchRx - kInk / 2, r.haunchRy - kInk / 2);
    furFill(cr, r.haunch.y - r.haunchRy, r.haunch.y + r.haunchRy, p.singed);
    cairo_fill(cr);
  }
  // Cream chest and belly, kept inside the body.
  cairo_save(cr);
  ellipse(cr, r.body.x, r.body.y, r.bodyRx - 1.2, r.bodyRy - 1.2);
  cairo_clip(cr);
  if (p.walking) {
    ellipse(cr, r.body.x + 10, r.body.y + 9, 13, 8);
  } else {
    // The belly patch changes from tall (10 × 14) when sitting to flat (14 × 6) when lying.
    ellipse(cr, r.body.x + lerp(8, 10, p.lie), r.body.y + lerp(4, 6, p.lie), lerp(10, 14, p.lie), lerp(14, 6, p.lie));
  }
  setColor(cr, p.singed ? 0xCFC4B4 : kCream);
  cairo_fill(cr);
  cairo_restore(cr);
  if (!p.walking) {
    // Haunch line over the body and the hind foot.
    cairo_save(cr);
    ellipse(cr, r.body.x, r.body.y, r.bodyRx - 1, r.bodyRy - 1);
    cairo_clip(cr);
    cairo_arc(cr, r.haunch.x + 2, r.haunch.y - 1, r.haunchRy + 3, M_PI * 1.1, M_PI * 1.85);
    setColor(cr, kOutline, 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The hind foot is shown only below lie 0.6. The front legs shorten from chest to paw and
    // vanish at lie 0.5.
    if (p.lie < 0.6) {
      ellipse(cr, r.haunch.x + 3, 80.5 - p.bob * 0.2, 7, 3.2);
      setColor(cr, 0x4A3238);
      fillOutlined(cr, 1.6, kOutline);
    }
    for (size_t i = 0; i < r.frontPaws.size(); ++i) {
      const Pt f = r.frontPaws[i];
      if (p.lie < 0.5) {
        // Front legs from the chest down to the paws.
        cairo_move_to(cr, f.x, lerp(r.body.y + 4, f.y - 2, p.lie * 2));
        cairo_line_to(cr, f.x, f.y - 2);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, f.x, lerp(r.body.y + 4, f.y - 2, p.lie * 2));
        cairo_line_to(cr, f.x, f.y - 2);
        // The first front leg is drawn darker, like the far legs.
        setColor(cr, i == 0 ? kFoxDark : (p.singed ? 0x9A5530 : kFox));
        cairo_set_line_width(cr, 4.6);
        cairo_stroke(cr);
      }
      ellipse(cr, f.x, f.y, 5, 3.2);
      setColor(cr, 0x4A3238);
      fillOutlined(cr, 1.6, kOutline);
    }
  }
}

void ear(cairo_t* cr, double baseX, double baseY, double tipX, double tipY, double width, const PetPose& p) {
  // Offsets the base corners by width along the normal of the base-to-tip line. The curves bulge 2
  // pixels up near the base.
  const double nx = -(tipY - baseY), ny = tipX - baseX;
  const double len = std::hypot(nx, ny);
  const double ox = nx / len * width, oy = ny / len * width;
  cairo_new_path(cr);
  cairo_move_to(cr, baseX - ox, baseY - oy);
  cairo_curve_to(cr, baseX - ox * 0.8, baseY - oy * 0.8 - 2, tipX - ox * 0.2, tipY - oy * 0.2, tipX, tipY);
  cairo_curve_to(cr, tipX + ox * 0.2, tipY + oy * 0.2, baseX + ox * 0.8, baseY + oy * 0.8 - 2, baseX + ox, baseY + oy);
  cairo_close_path(cr);
  furFill(cr, tipY, baseY, p.singed);
  fillOutlined(cr, kInk, kOutline);
  // Dark tip and inner ear.
  cairo_move_to(cr, baseX - ox * 0.45, baseY - oy * 0.45);
  cairo_line_to(cr, tipX - ox * 0.05, tipY + 3);
  cairo_line_to(cr, baseX + ox * 0.45, baseY + oy * 0.45);
  cairo_close_path(cr);
  setColor(cr, p.singed ? 0x5A4A48 : 0x6A3A3A, 0.85);
  cairo_fill(cr);
}

void eye(cairo_t* cr, double x, double y, double size, const PetPose& p) {
  if (p.singed) {
    // Dizzy spirals.
    cairo_new_path(cr);
    // 41 points at 0.42 radians each make about 2.7 turns, with the radius growing to 1.1 × size.
    for (int i = 0; i <= 40; ++i) {
      const double a = i * 0.42;
      const double rr = size * 1.1 * i / 40.0;
      const double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
      if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
    }
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return;
  }
  // blink 0 is fully open. Above blink 0.85 a curved closed lid is drawn instead.
  const double open = 1.0 - std::clamp(p.blink, 0.0, 1.0);
  if (open < 0.15) {
    cairo_move_to(cr, x - size, y + 0.5);
    cairo_curve_to(cr, x - size * 0.4, y + size * 0.7, x + size * 0.4, y + size * 0.7, x + size, y + 0.5);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    return;
  }
  ellipse(cr, x, y, size * 0.95, size * 1.2 * open);
  setColor(cr, 0x1E1218);
  cairo_fill(cr);
  // The highlight's height never drops below 0.4 of its width, so a half-closed eye keeps a round
  // glint.
  ellipse(cr, x + size * 0.3, y - size * 0.45 * open, size * 0.38, size * 0.38 * std::max(open, 0.4));
  setColor(cr, 0xFFFFFF);
  cairo_fill(cr);
}

void drawHead(cairo_t* cr, const Rig& r, const PetPose& p) {
  cairo_save(cr);
  // The head has its own frame: origin at its centre, rotated by the tilt, and scaled so the
  // radius-17 shapes below fit headR. For a walking pet, 16.5 gives a scale of about 0.97.
  cairo_translate(cr, r.head.x, r.head.y);
  cairo_rotate(cr, r.headTilt);
  const double s = r.headR / 17.0;
  cairo_scale(cr, s, s);
  // look shifts the ear, mask, snout, eyes and blush by different amounts, so nearer features move
  // further.
  const double look = p.look;
  // Ears: the back one can twitch.
  const double twitch = p.earTwitch;
  // At twitch 1 the back ear's tip moves 6 left and 8 down.
  ear(cr, -8, -11, -15 - twitch * 6, -31 + twitch * 8, 6.5, p);
  ear(cr, 6 + look * 1.5, -13, 8 + look * 3, -33, 6.5, p);
  // Head with cheek fluff.
  cairo_new_path(cr);
  cairo_move_to(cr, -17, 0);
  cairo_curve_to(cr, -17, -12, -8, -17, 0, -17);
  cairo_curve_to(cr, 10, -17, 17, -10, 17, -1);
  cairo_curve_to(cr, 17, 6, 14, 10, 19, 13);
  cairo_curve_to(cr, 12, 16, 6, 15, 2, 16);
  cairo_curve_to(cr, -4, 18, -10, 17, -19, 12);
  cairo_curve_to(cr, -15, 9, -17, 5, -17, 0);
  cairo_close_path(cr);
  furFill(cr, -17, 17, p.singed);
  fillOutlined(cr, kInk, kOutline);
  // Cream face mask on the lower half.
  cairo_save(cr);
  cairo_new_path(cr);
  // The clip keeps the mask inside the head's outline.
  cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
  cairo_clip(cr);
  ellipse(cr, 3 + look * 3, 9, 15, 8);
  setColor(cr, p.singed ? 0xCFC4B4 : kCream);
  cairo_fill(cr);
  cairo_restore(cr);
  // Snout, nose, eyes, blush and smile.
  const double sx = 10 + look * 4;
  ellipse(cr, sx, 5, 7.5, 5.5);
  setColor(cr, p.singed ? 0xD8CFC2 : 0xFFF8EC);
  fillOutlined(cr, 1.6, kOutline);
  ellipse(cr, sx + 5, 2.5, 3.2, 2.4);
  setColor(cr, 0x1E1218);
  cairo_fill(cr);
  eye(cr, -4 + look * 3.5, -3, 3.3, p);
  eye(cr, 7 + look * 4, -3.5, 3.3, p);
  if (!p.singed) {
    ellipse(cr, -9 + look * 2, 5, 3.5, 2.2);
    setColor(cr, kHeartLight, 0.6);
    cairo_fill(cr);
  }
  cairo_move_to(cr, sx + 1, 8.5);
  cairo_curve_to(cr, sx + 2, 11, sx + 5, 11, sx + 6, 8.5);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  if (p.singed) {
    // Frizzled tufts on top and soot smudges.
    for (int i = 0; i < 5; ++i) {
      const double x = -8 + i * 4;
      cairo_move_to(cr, x, -15);
      cairo_line_to(cr, x + 1.5, -21 - (i % 2) * 3);
      cairo_line_to(cr, x + 3, -15);
    }
    setColor(cr, 0x6A4A3A);
    fillOutlined(cr, 1.2, kOutline);
    ellipse(cr, -12, 7, 4, 2.5);
    ellipse(cr, 11, -13, 3.5, 2);
    setColor(cr, 0x2A2A2A, 0.45);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void drawPet(cairo_t* cr, const PetPose& pose) {
  cairo_save(cr);
  const Rig r = makeRig(pose);
  // Walking draws far legs, tail, body, then near legs. Otherwise drawBody draws its own paws. The
  // head always goes last.
  if (pose.walking) {
    for (const auto& leg : r.legs) {
      if (leg.far) drawLeg(cr, leg, pose);
    }
    drawTail(cr, r, pose);
    drawBody(cr, r, pose);
    for (const auto& leg : r.legs) {
      if (!leg.far) drawLeg(cr, leg, pose);
    }
  } else {
    drawTail(cr, r, pose);
    drawBody(cr, r, pose);
  }
  drawHead(cr, r, pose);
  if (pose.singed) {
    for (int i = 0; i < 6; ++i) {
      const double x = r.body.x - 14 + i * 6, y = r.body.y - 4 + (i % 3) * 5;
      // The six smudges share one path and one fill, so overlaps do not darken.
      ellipse(cr, x, y, 3.5, 2.2);
    }
    setColor(cr, 0x2A2A2A, 0.35);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void drawSittingPet(cairo_t* cr, double x, double y, double scale, double look, double tail) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // Every other pose field keeps its default value.
  PetPose pose;
  pose.look = look;
  pose.tail = tail;
  drawPet(cr, pose);
  cairo_restore(cr);
}

}  // namespace mediagen
