/*
 * Checks a widget's text and number drawing helpers against two fakes that append to one shared
 * log. FixedFont logs each string with its position and alpha. BlitLog logs each blit with its
 * target position and source x. The expected log entries therefore fix the order and the placement
 * of every draw.
 */
#include <gtest/gtest.h>

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace {

using namespace Vexa;
using Names = std::vector<std::string>;

// Every character is 10 pixels wide; drawing writes "x,y text alpha" to the log.
class FixedFont : public Font {
public:
    explicit FixedFont(Names* log) : mLog(log) {
        mAscent = 8;
        mHeight = 12;
        mLineSpacingOffset = 2;
    }
    int StringWidth(const std::string& text) override { return 10 * static_cast<int>(text.size()); }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color, const Rect&) override {
        mLog->push_back(std::to_string(x) + "," + std::to_string(y) + " " + text + " " + std::to_string(color.mAlpha));
    }
    Font* Duplicate() override { return new FixedFont(mLog); }
    Names* mLog;
};

// A destination that records the blits it receives.
class BlitLog : public Image {
public:
    explicit BlitLog(Names* log) : mLog(log) {
        mWidth = 1000;
        mHeight = 1000;
    }
    void Blt(Image*, int x, int y, const Rect& src, const Color&, int) override {
        mLog->push_back(std::to_string(x) + "," + std::to_string(y) + " from " + std::to_string(src.mX));
    }
    Names* mLog;
};

class WidgetTextTest : public ::testing::Test {
protected:
    // The graphics context draws into mDest using mFont, so glyph draws and blits land in the same
    // mLog. The widget is 200 by 100 at the origin, and centring is worked out from that width.
    WidgetTextTest() : mFont(&mLog), mDest(&mLog), mG(&mDest), mWidget(nullptr, "w", 0, 0, 200, 100) {
        mG.SetFont(&mFont);
    }
    Names mLog;
    FixedFont mFont;
    BlitLog mDest;
    Graphics mG;
    ProbeWidget mWidget;
};

TEST_F(WidgetTextTest, CentredLinesDrawTheShadowFirstAndReportTheArea) {
    // "abcd" is 40 pixels wide, so x is (200 - 40) / 2 = 80. The shadow is drawn 2 pixels lower
    // and to the right, with its own alpha of 100. The returned area starts at y - ascent = 42 and
    // grows by the offset to 42 by 14.
    const Rect r = mWidget.DrawCenteredLineShadowed(&mG, 50, "abcd", Color(1, 2, 3, 255), Color(0, 0, 0, 100), 2);
    EXPECT_EQ(mLog, (Names{"82,52 abcd 100", "80,50 abcd 255"}));
    EXPECT_EQ(r, Rect(80, 42, 42, 14));
    mLog.clear();
    EXPECT_EQ(mWidget.DrawCenteredLine(&mG, 20, "ab"), Rect(90, 12, 20, 12));
    EXPECT_EQ(mLog, (Names{"90,20 ab 255"}));
    EXPECT_EQ(mWidget.DrawText(&mG, "xyz", 3, 4), 30);
}

TEST_F(WidgetTextTest, WrappedTextBreaksBetweenWordsAndAtNewlines) {
    // 80 pixels hold eight characters.
    const int height = mWidget.DrawWrappedText(&mG, Rect(10, 100, 80, 0), "one two three\nfour  toolongword x", 1, -1);
    // The first baseline is 100 + ascent 8. Each later line adds height 12 + offset 2 + extra
    // spacing 1 = 15. A word wider than 80 gets its own line, and the double space adds no empty
    // line. The total is four steps plus one line height.
    EXPECT_EQ(mLog, (Names{"10,108 one two 255", "10,123 three 255", "10,138 four 255", "10,153 toolongword 255",
                           "10,168 x 255"}));
    EXPECT_EQ(height, 4 * 15 + 12);
    EXPECT_EQ(mWidget.MeasureWrappedHeight(&mG, 80, "one two three\nfour  toolongword x", 1), height);
    EXPECT_EQ(mWidget.MeasureWrappedHeight(&mG, 80, "", 1), 0);
    EXPECT_EQ(mWidget.MeasureWrappedHeight(&mG, 80, "\n", 1), 2 * 15 - 3);  // two empty lines

    mLog.clear();
    // Justification 0 centres "ab" at (80 - 20) / 2 = 30. Justification 1 right-aligns it at 80 -
    // 20 = 60.
    mWidget.DrawWrappedText(&mG, Rect(0, 0, 80, 0), "ab", 0, 0);
    mWidget.DrawWrappedText(&mG, Rect(0, 0, 80, 0), "ab", 0, 1);
    EXPECT_EQ(mLog, (Names{"30,8 ab 255", "60,8 ab 255"}));
}

TEST_F(WidgetTextTest, NumbersAreDrawnDigitByDigitFromTheStrip) {
    Image strip;
    strip.mWidth = 100;
    strip.mHeight = 12;
    // A 100-pixel strip gives ten 10-pixel digit cells, so digit d comes from source x 10·d. Each
    // digit advances x by the cell width plus the spacing of 2: 5, 17, 29.
    mWidget.DrawNumberFromStrip(&mG, 407, 5, 6, &strip, 2);
    EXPECT_EQ(mLog, (Names{"5,6 from 40", "17,6 from 0", "29,6 from 70"}));
}

} // namespace
