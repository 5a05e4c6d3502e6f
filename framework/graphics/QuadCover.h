#pragma once

#include <cstdint>

#include "framework/graphics/Rect.h"
#include "framework/graphics/Transform.h"

namespace Vexa {

class MemoryImage;

// Whether the quad that matrix drawing makes of a source rect (the matrix acting about the rect's
// centre, the centre landing on (x, y), edges half a pixel up and left) is an upright rectangle
// holding every pixel centre of `area` strictly inside, at least half a pixel from each edge.
bool MatrixQuadCovers(const Matrix3& matrix, float x, float y, const Rect& srcRect, const Rect& area);

// Whether every pixel of the source rect is the same; that value in `value`. Only rects of at
// most `maxPixels` pixels are looked at (false for larger ones).
bool UniformPixels(MemoryImage* src, const Rect& srcRect, uint32_t& value, int maxPixels = 4096);

// Whether every pixel of the source rect is fully opaque: from the image's flags, or for rects of
// at most `maxPixels` pixels by looking at them.
bool OpaquePixels(MemoryImage* src, const Rect& srcRect, int maxPixels = 65536);

} // namespace Vexa
