/*
 * Tests the game's helpers. The random functions are fed fixed values, and the copy, ASCII text
 * and trace helpers are checked on boundary and oversized input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "game/core/Helpers.h"

namespace {

int gNextRandom = 0;
int FixedRandom() { return gNextRandom; }

class RandomTest : public ::testing::Test {
protected:
    // SetRandomSource returns the source it replaces, and TearDown puts that source back for the
    // tests that follow.
    void SetUp() override { mOld = SetRandomSource(&FixedRandom); }
    void TearDown() override { SetRandomSource(mOld); }
    RandomSource mOld = nullptr;
};

TEST_F(RandomTest, RandomFloatTakesOneOfAThousandStepsAndNeverReachesHigh) {
    struct Case { int r; float low, high, expected; };
    // The raw value works modulo 1000, in steps of a thousandth. So 5000 acts as 0, and 1999 as
    // 999, giving 0.3 + 0.4 * 0.999 = 0.6996. When low is above high the range runs backwards: 250
    // gives 1 - 2 * 0.25 = 0.5.
    for (const Case& c : {Case{0, 0.3f, 0.7f, 0.3f}, Case{5000, 0.3f, 0.7f, 0.3f}, Case{999, 0.3f, 0.7f, 0.6996f},
                          Case{1999, 0.3f, 0.7f, 0.6996f}, Case{500, 0.3f, 0.7f, 0.5f},
                          Case{250, 1.0f, -1.0f, 0.5f}, Case{999, 2.0f, 2.0f, 2.0f}}) {
        gNextRandom = c.r;
        const float v = RandomFloat(c.low, c.high);
        EXPECT_NEAR(v, c.expected, 1e-5) << c.r;
        if (c.low < c.high) {
            EXPECT_LT(v, c.high) << c.r;
        }
    }
}

TEST_F(RandomTest, RandomIntRoundsHalfStepsUp) {
    struct Case { int r, low, high, expected; };
    // Half steps round up. For 3..9, 916 gives 3 + 6 * 0.916 = 8.496, which becomes 8, and 917
    // gives 8.502, which becomes 9.
    for (const Case& c : {Case{499, 0, 1, 0}, Case{500, 0, 1, 1}, Case{1500, 0, 1, 1}, Case{999, 0, 1, 1},
                          Case{0, 3, 9, 3}, Case{999, 3, 9, 9}, Case{916, 3, 9, 8}, Case{917, 3, 9, 9},
                          Case{999, 0, -10, -9}, Case{500, 5, 5, 5}}) {
        gNextRandom = c.r;
        EXPECT_EQ(RandomInt(c.low, c.high), c.expected) << c.r << " " << c.low << ".." << c.high;
    }
}

TEST(HelpersTest, BoundedCopyStopsAtTheLimitOrTheTerminator) {
    const std::string text(150, 'x');
    std::vector<char> out(160, '#');
    BoundedCopy(text.c_str(), out.data(), 100);
    EXPECT_EQ(std::strlen(out.data()), 100u);
    // Exactly 100 characters are copied and the terminator goes at index 100, so index 101 keeps
    // its '#'.
    EXPECT_EQ(out[101], '#');

    char small[8];
    std::memset(small, '#', sizeof small);
    BoundedCopy("abc", small, 7);
    EXPECT_STREQ(small, "abc");
    // A zero or negative limit still writes an empty string.
    BoundedCopy("abc", small, 0);
    EXPECT_STREQ(small, "");
    BoundedCopy("abc", small, -5);
    EXPECT_STREQ(small, "");
}

TEST(HelpersTest, TextHelpers) {
    char text[] = "Zomlix! a-z {}\xe9";
    UpperCaseAscii(text);
    EXPECT_STREQ(text, "ZOMLIX! A-Z {}\xe9");
    EXPECT_EQ(StringLength(text), 15);
    EXPECT_EQ(StringLength(""), 0);
    EXPECT_EQ(CompareNoCase("Level1/Fuse", "level1/FUSE"), 0);
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
    EXPECT_NE(CompareNoCase("[", "{"), 0);  // only letters fold
}

TEST(HelpersTest, DebugTraceEndsTheLineAndBoundsIt) {
    std::vector<std::string> lines;
    Vexa::SetDebugOutputCapture([&](const std::string& s) { lines.push_back(s); });
    DebugTrace("Init %s...", "GameScreen");
    const std::string huge(3000, 'q');
    DebugTrace("%s", huge.c_str());
    Vexa::SetDebugOutputCapture(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Init GameScreen...\n");
    // The 3000-character text is cut to 1022 characters before the newline is added.
    EXPECT_EQ(lines[1], std::string(1022, 'q') + "\n");
}

} // namespace
