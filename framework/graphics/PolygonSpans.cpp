/*
 * Turns a polygon into horizontal pixel spans. Each clipped row is scanned along its centre line.
 * The x values where edges cross that line are collected and sorted, then paired even-odd into
 * spans.
 */
#include "framework/graphics/PolygonSpans.h"

#include <algorithm>
#include <cmath>


namespace Vexa {

std::vector<Span> PolygonSpans(const float* xy, int count, const Rect& clip, int tx, int ty) {
    std::vector<Span> spans;
    // A null point list, fewer than three points or an empty clip gives no spans.
    if (!xy || count < 3 || clip.IsEmpty()) return spans;
    double minY = 1e300, maxY = -1e300;
    for (int i = 0; i < count; ++i) {
        const double y = double(xy[2 * i + 1]) + ty;
        // Any non-finite coordinate gives no spans at all.
        if (!std::isfinite(y) || !std::isfinite(double(xy[2 * i]))) return spans;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Rows whose centre (row + 0.5) lies within the polygon's height and the clip.
    const double lo = std::max(std::ceil(minY - 0.5), double(clip.mY));
    // With minY 2.3 and maxY 5.0 after ty, lo = ceil(1.8) = 2 and hi = floor(4.5) = 4: rows 2 to
    // 4, centres 2.5 to 4.5.
    const double hi = std::min(std::floor(maxY - 0.5), double(clip.mY + clip.mHeight - 1));
    if (hi < lo) return spans;
    const int y0 = int(lo), y1 = int(hi);
    std::vector<double> crossings;
    for (int row = y0; row <= y1; ++row) {
        const double cy = row + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const double ax = double(xy[2 * i]) + tx, ay = double(xy[2 * i + 1]) + ty;
            const double bx = double(xy[2 * j]) + tx, by = double(xy[2 * j + 1]) + ty;
            // Half-open in y, so a vertex on the row is counted once.
            if ((ay <= cy) == (by <= cy)) continue;
            // by - ay is never zero here, since the edge's ends lie on opposite sides of the
            // centre line.
            crossings.push_back(ax + (cy - ay) * (bx - ax) / (by - ay));
        }
        std::sort(crossings.begin(), crossings.end());
        // A lone last crossing forms no span.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels whose centre x + 0.5 lies in [left, right).
            const double left = std::max(crossings[k] - 0.5, double(clip.mX));
            const double right = std::min(crossings[k + 1] - 0.5, double(clip.mX + clip.mWidth));
            // Crossings 1.2 and 4.7 give left 0.7 and right 4.2, so x0 = 1 and x1 = 5: pixels 1 to
            // 4, centres 1.5 to 4.5.
            const int x0 = int(std::ceil(left)), x1 = int(std::ceil(right));
            if (x1 > x0) spans.push_back(Span{row, x0, x1 - x0});
        }
    }
    return spans;
}

} // namespace Vexa
