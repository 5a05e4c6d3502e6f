#pragma once

#include <vector>

#include "framework/graphics/Image.h"

namespace Vexa {

// The pixel rows a polygon covers (even-odd rule, a pixel counts when its centre is inside), moved by
// (tx, ty) and kept within clip. xy holds count (x, y) pairs.
std::vector<Span> PolygonSpans(const float* xy, int count, const Rect& clip, int tx, int ty);

} // namespace Vexa
