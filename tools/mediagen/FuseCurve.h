#pragma once
// The places where the play screen lays its fuse segments: a cardinal spline (tension 0.2)
// through the fuse's control points, one segment whenever the curve has moved more than two
// pixels. Index 0 is at the bomb.
#include <utility>
#include <vector>

namespace mediagen {

std::vector<std::pair<int, int>> fuseSegments();

}  // namespace mediagen
