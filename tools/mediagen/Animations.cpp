// The four keyframe animations: the screen wipe, the title menu fly-in, the maker's logo
// unfolding and the letter tiles dropping into place.
#include <cmath>

#include "tools/mediagen/Generators.h"
#include "tools/mediagen/KeyframeExport.h"
#include "tools/mediagen/Layout.h"

namespace mediagen {
namespace {

using namespace layout;

double easeOutCubic(double t) { return 1 - std::pow(1 - t, 3); }
double easeInCubic(double t) { return t * t * t; }
double easeInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }

struct Quad {
  double x[4];
  double y[4];
};

// A rectangle w x h with its top left at (x, y), turned by angle (radians) about its centre.
Quad rect(double x, double y, double w, double h, double angle = 0.0) {
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  const double px[4] = {-w / 2, w / 2, w / 2, -w / 2};
  const double py[4] = {-h / 2, -h / 2, h / 2, h / 2};
  Quad q{};
  for (int i = 0; i < 4; ++i) {
    q.x[i] = cx + px[i] * std::cos(angle) - py[i] * std::sin(angle);
    q.y[i] = cy + px[i] * std::sin(angle) + py[i] * std::cos(angle);
  }
  return q;
}

struct MeshTrack {
  std::vector<Key2> corner[4];
  void add(int frame, const Quad& q) {
    for (int i = 0; i < 4; ++i) corner[i].push_back({frame, q.x[i], q.y[i]});
  }
  void applyTo(KeyframeExport& e) const { e.mesh(corner[0], corner[1], corner[2], corner[3]); }
};

// The cloth slides in from the right and covers the window from frame 22 to frame 30 (the
// screen switches while it covers, 0.8 s after closing starts, at frame 24); it leaves to
// the left and is gone by frame 50, before the wipe ends at frame 54.
std::string wipe() {
  KeyframeExport e(0, 60);
  MeshTrack m;
  const double restX = -kPawMargin;
  const double restY = -kPawMargin;
  const double travel = kScreenW + kPawMargin * 2 + 20;
  for (int f = 0; f <= 22; f += 2) {
    const double t = easeOutCubic(f / 22.0);
    const double tilt = (1 - t) * 0.06;
    m.add(f, rect(restX + travel * (1 - t), restY, kPawW, kPawH, tilt));
  }
  m.add(30, rect(restX, restY, kPawW, kPawH));
  for (int f = 32; f <= 50; f += 2) {
    const double t = easeInCubic((f - 30) / 20.0);
    const double tilt = -t * 0.06;
    m.add(f, rect(restX - travel * t - 10 * t, restY, kPawW, kPawH, tilt));
  }
  m.add(60, rect(restX - travel - 10, restY, kPawW, kPawH, -0.06));
  m.applyTo(e);
  return e.text();
}

// Menu buttons slide out from the left window edge while fading in (frames 0-30) and slide
// back while fading out (30-60). Corners are in the button's own coordinates; the button
// clips its drawing to its own rectangle, so the picture never moves right of its place.
std::string menuIn() {
  KeyframeExport e(0, 60);
  MeshTrack m;
  std::vector<Key1> alpha;
  for (int f = 0; f <= 30; f += 3) {
    const double t = easeOutCubic(f / 30.0);
    m.add(f, rect(-(kMenuW - kMenuHidden) * (1 - t), 0, kMenuW, kMenuH));
  }
  alpha.push_back({0, 0.0});
  alpha.push_back({9, 0.85});
  alpha.push_back({30, 1.0});
  for (int f = 33; f <= 54; f += 3) {
    const double t = easeInCubic((f - 30) / 24.0);
    m.add(f, rect(-(kMenuW - kMenuHidden) * t, 0, kMenuW, kMenuH));
  }
  m.add(60, rect(-(kMenuW - kMenuHidden), 0, kMenuW, kMenuH));
  alpha.push_back({42, 0.9});
  alpha.push_back({54, 0.0});
  alpha.push_back({60, 0.0});
  m.applyTo(e);
  e.alpha(alpha);
  return e.text();
}

// The logo unfolds from a line, overshoots and settles with a little wobble, fading in.
std::string logoIn() {
  KeyframeExport e(0, 60);
  MeshTrack m;
  struct Step {
    int frame;
    double sx, sy, tilt;
  };
  const Step steps[] = {{0, 0.2, 0.0, 0.0},    {6, 0.7, 0.08, -0.05}, {12, 1.12, 0.45, -0.04},
                        {18, 1.0, 1.12, 0.03}, {24, 0.94, 1.02, 0.02}, {30, 1.04, 0.95, -0.01},
                        {36, 0.99, 1.02, 0.0}, {42, 1.01, 0.99, 0.0},  {48, 1.0, 1.0, 0.0}};
  const double cx = kLogoCentreX - kLogoSpriteX;
  const double cy = kLogoCentreY;
  for (const auto& s : steps) {
    const double w = kLogoW * s.sx;
    const double h = kLogoH * s.sy;
    m.add(s.frame, rect(cx - w / 2, cy - h / 2, w, h, s.tilt));
  }
  m.add(60, rect(cx - kLogoW / 2.0, cy - kLogoH / 2.0, kLogoW, kLogoH));
  m.applyTo(e);
  e.alpha({{0, 0.0}, {10, 0.6}, {18, 1.0}, {60, 1.0}});
  return e.text();
}

// A tile drops from above the window, spinning and growing, lands with a squash and two
// small bounces, and rests with its centre on its letter.
std::string tileIn() {
  KeyframeExport e(0, 30);
  std::vector<Key2> move;
  std::vector<Key1> turn;
  std::vector<Key2> scale;
  const double startY = kTileLandY - 400;
  for (int f = 0; f <= 14; f += 2) {
    const double t = easeInCubic(f / 14.0);
    move.push_back({f, kTileLandX, startY + (kTileLandY - startY) * (0.35 * (f / 14.0) + 0.65 * t)});
    turn.push_back({f, -240.0 * (1 - easeOutCubic(f / 14.0))});
    scale.push_back({f, 0.45 + 0.55 * easeInOut(f / 14.0), 0.45 + 0.55 * easeInOut(f / 14.0)});
  }
  move.push_back({18, kTileLandX, kTileLandY - 16});
  move.push_back({21, kTileLandX, kTileLandY});
  move.push_back({24, kTileLandX, kTileLandY - 5});
  move.push_back({27, kTileLandX, kTileLandY});
  move.push_back({30, kTileLandX, kTileLandY});
  turn.push_back({18, 4.0});
  turn.push_back({22, -2.0});
  turn.push_back({26, 0.0});
  turn.push_back({30, 0.0});
  scale.push_back({15, 1.18, 0.82});
  scale.push_back({18, 0.92, 1.08});
  scale.push_back({21, 1.08, 0.93});
  scale.push_back({24, 0.98, 1.02});
  scale.push_back({27, 1.0, 1.0});
  scale.push_back({30, 1.0, 1.0});
  e.translation(move);
  e.rotation(turn);
  e.scale(scale);
  return e.text();
}

}  // namespace

void writeAnimations(MediaWriter& out) {
  out.write("wipes/wipe1.fb", scramble(wipe()));
  out.write("titlescreen/menuin.fb", scramble(menuIn()));
  out.write("titlescreen/qmin.fb", scramble(logoIn()));
  out.write("level1/tilein.fb", scramble(tileIn()));
}

}  // namespace mediagen
