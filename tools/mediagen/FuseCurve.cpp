/*
 * Samples the spline in five spans of 100 steps each, with t running from 0 to 0.99. A point is
 * kept only when its truncated coordinates differ by more than 2 pixels in x or y from the last
 * kept point.
 */
#include "tools/mediagen/FuseCurve.h"

#include <cstdlib>

namespace mediagen {

std::vector<std::pair<int, int>> fuseSegments() {
  const float xs[8] = {600, 600, 580, 400, 300, 200, 30, 30};
  const float ys[8] = {550, 560, 580, 570, 570, 570, 570, 570};
  std::vector<std::pair<int, int>> out;
  for (int c = 0; c < 5; ++c) {
    for (int step = 0; step < 100; ++step) {
      const float t = step * 0.01f;
      auto at = [&](const float* p) {
        // Span c runs from p[c+1] at t = 0 toward p[c+2], so the first point is (600, 560) and c +
        // 3 never passes index 7.
        const float p0 = p[c], p1 = p[c + 1], p2 = p[c + 2], p3 = p[c + 3];
        return p1 + t * 0.2f * (p2 - p0) + t * t * (0.4f * p0 - 2.8f * p1 + 2.6f * p2 - 0.2f * p3) +
               t * t * t * (-0.2f * p0 + 1.8f * p1 - 1.8f * p2 + 0.2f * p3);
      };
      const int x = int(at(xs));
      const int y = int(at(ys));
      if (out.empty() || std::abs(x - out.back().first) > 2 || std::abs(y - out.back().second) > 2) {
        out.push_back({x, y});
      }
    }
  }
  return out;
}

}  // namespace mediagen
