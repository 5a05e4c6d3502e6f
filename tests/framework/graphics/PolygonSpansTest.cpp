#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/PolygonSpans.h"

namespace Vexa {
namespace {

int Covered(const std::vector<Span>& spans) {
    int n = 0;
    for (const Span& s : spans) n += s.mWidth;
    return n;
}

bool Inside(const std::vector<Span>& spans, int x, int y) {
    for (const Span& s : spans)
        if (s.mY == y && x >= s.mX && x < s.mX + s.mWidth) return true;
    return false;
}

// Pixels count when their centres are inside, by the even-odd rule, moved and clipped as asked.
TEST(PolygonSpansTest, CentresInsideByTheEvenOddRule) {
    const Rect all(0, 0, 100, 100);
    const float square[] = {10, 10, 30, 10, 30, 20, 10, 20};
    EXPECT_EQ(Covered(PolygonSpans(square, 4, all, 0, 0)), 20 * 10);
    const std::vector<Span> moved = PolygonSpans(square, 4, all, 5, 7);
    EXPECT_TRUE(Inside(moved, 15, 17));
    EXPECT_FALSE(Inside(moved, 14, 17));
    EXPECT_FALSE(Inside(moved, 35, 27));
    EXPECT_EQ(Covered(PolygonSpans(square, 4, Rect(0, 0, 20, 15), 0, 0)), 10 * 5) << "clipped";

    // A "C": the notch between the arms stays empty.
    const float c[] = {0, 0, 30, 0, 30, 10, 10, 10, 10, 20, 30, 20, 30, 30, 0, 30};
    const std::vector<Span> cs = PolygonSpans(c, 8, all, 0, 0);
    EXPECT_EQ(Covered(cs), 30 * 30 - 20 * 10);
    EXPECT_FALSE(Inside(cs, 20, 15));
    EXPECT_TRUE(Inside(cs, 5, 15));

    // A five-pointed star drawn in one stroke: its middle is crossed twice and stays empty.
    const float star[] = {50, 0, 79, 90, 2, 34, 98, 34, 21, 90};
    const std::vector<Span> ss = PolygonSpans(star, 5, all, 0, 0);
    EXPECT_FALSE(Inside(ss, 50, 50));
    EXPECT_TRUE(Inside(ss, 50, 10));

    EXPECT_TRUE(PolygonSpans(square, 2, all, 0, 0).empty()) << "two corners make no area";
    const float far[] = {-1e30f, 0, 1e30f, 0, 0, 1e30f};
    EXPECT_LE(Covered(PolygonSpans(far, 3, all, 0, 0)), 100 * 100) << "kept within the clip";
}

} // namespace
} // namespace Vexa
