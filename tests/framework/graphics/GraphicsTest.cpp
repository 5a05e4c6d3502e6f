/*
 * Tests the Graphics drawing context without pixels, through an Image subclass that records each
 * FillRect, DrawRect, Blt, BltMirror and DrawLine it receives, and a Font that records DrawString
 * calls. The tests cover the state stack and copies, translation plus clipping of blits (including
 * mirrored ones), colourising, clipped outlines, line clipping and text forwarding. The last two
 * tests draw into real memory images to check outline coverage and nine-cell box stretching pixel
 * by pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GraphicsTestUtil.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

// Records what the drawing context forwards, to check translation and clipping without pixels.
class RecordingImage : public Image {
public:
    // Only the size is set; Graphics takes its default clip from it, which is why a 100x50 image
    // starts with clip (0, 0, 100, 50).
    RecordingImage(int w, int h) {
        mWidth = w;
        mHeight = h;
    }
    void FillRect(const Rect& r, const Color& c, int) override {
        mFills.push_back(r);
        mLastColor = c;
    }
    void DrawRect(const Rect& r, const Color&, int) override { mOutlines.push_back(r); }
    void Blt(Image*, int x, int y, const Rect& sr, const Color& c, int) override {
        mBlts.push_back({x, y, sr});
        mLastColor = c;
    }
    void BltMirror(Image*, int x, int y, const Rect& sr, const Color&, int) override { mBlts.push_back({x, y, sr}); }
    void DrawLine(double x1, double y1, double x2, double y2, const Color&, int) override {
        mLines.push_back({x1, y1, x2, y2});
    }
    struct BltCall {
        int x, y;
        Rect src;
    };
    std::vector<Rect> mFills, mOutlines;
    std::vector<BltCall> mBlts;
    std::vector<std::vector<double>> mLines;
    Color mLastColor;
};

class RecordingFont : public Font {
public:
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect& clip) override {
        mCalls.push_back({g, x, y, text, color, clip});
    }
    // The copy carries the calls recorded so far with it.
    Font* Duplicate() override { return new RecordingFont(*this); }
    struct Call {
        Graphics* g;
        int x, y;
        std::string text;
        Color color;
        Rect clip;
    };
    std::vector<Call> mCalls;
};

} // namespace

TEST(GraphicsState, DefaultsStackAndCopies) {
    RecordingImage dest(100, 50);
    Graphics g(&dest);
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), DRAWMODE_NORMAL);
    EXPECT_FALSE(g.GetColorizeImages());

    g.PopState();  // empty stack: nothing changes
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));

    g.PushState();
    g.SetColor(Color(1, 2, 3, 4));
    g.Translate(10, 5);
    g.ClipRect(0, 0, 20, 20);
    EXPECT_EQ(g.GetClipRect(), Rect(10, 5, 20, 20));
    // A copy keeps the current translation and clip but starts with an empty state stack.
    std::unique_ptr<Graphics> copy(g.Create());
    EXPECT_EQ(copy->GetStateDepth(), 0u);
    EXPECT_EQ(copy->GetClipRect(), Rect(10, 5, 20, 20));
    g.PopState();
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    // PopState also restores the translation, not only the clip and colour.
    EXPECT_EQ(g.mTransX, 0.0f);

    Graphics none;  // no destination: draws into an empty image
    none.FillRect(0, 0, 10, 10);
    EXPECT_EQ(none.GetClipRect(), Rect(0, 0, 0, 0));
}

TEST(GraphicsClip, ClippedBlitShiftsTheSource) {
    RecordingImage dest(100, 100);
    auto sprite = MakeImage(20, 10, 0xFFFFFFFFu);
    Graphics g(&dest);
    g.Translate(5, 5);
    g.ClipRect(10, 10, 50, 50);  // (15, 15) .. (65, 65)
    g.DrawImage(sprite.get(), 2, 8);  // lands at (7, 13)
    ASSERT_EQ(dest.mBlts.size(), 1u);
    // The sprite spans (7, 13)..(27, 23). The clip starts at (15, 15), so the source is cut by 15
    // - 7 = 8 columns and 15 - 13 = 2 rows, leaving 12 x 8.
    EXPECT_EQ(dest.mBlts[0].x, 15);
    EXPECT_EQ(dest.mBlts[0].y, 15);
    EXPECT_EQ(dest.mBlts[0].src, Rect(8, 2, 12, 8));

    // Mirrored: the visible part comes from the other side of the source.
    g.DrawImageMirror(sprite.get(), 2, 8, Rect(0, 0, 20, 10));
    // The visible destination columns are the right 12. Mirrored, those come from the source's
    // left side: 20 - 8 - 12 = 0.
    EXPECT_EQ(dest.mBlts[1].src, Rect(0, 2, 12, 8));

    // Wholly outside, or a source rect past the image: nothing.
    g.DrawImage(sprite.get(), 200, 0);
    // The source rect reaches x 21 in a 20-wide image, so it is rejected rather than cut.
    g.DrawImage(sprite.get(), 20, 20, Rect(10, 0, 11, 10));
    EXPECT_EQ(dest.mBlts.size(), 2u);
}

TEST(GraphicsClip, ColorizeChoosesTheImageColour) {
    RecordingImage dest(10, 10);
    auto sprite = MakeImage(2, 2, 0xFFFFFFFFu);
    Graphics g(&dest);
    g.SetColor(Color(10, 20, 30, 40));
    g.DrawImage(sprite.get(), 0, 0);
    // Without colourising, blits are sent white, so the image draws in its own colours.
    EXPECT_EQ(dest.mLastColor, Color::White());
    g.SetColorizeImages(true);
    g.DrawImage(sprite.get(), 0, 0);
    EXPECT_EQ(dest.mLastColor, Color(10, 20, 30, 40));
    g.FillRect(0, 0, 1, 1);  // rectangles always use the colour
    EXPECT_EQ(dest.mLastColor, Color(10, 20, 30, 40));
}

TEST(GraphicsRect, OutlineGeometryAndClipping) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.SetColor(Color(255, 0, 0, 0));
    g.FillRect(0, 0, 5, 5);
    g.DrawRect(0, 0, 5, 5);
    // A colour with alpha 0 forwards nothing at all.
    EXPECT_TRUE(dest.mFills.empty());
    EXPECT_TRUE(dest.mOutlines.empty());

    g.SetColor(Color(255, 0, 0, 255));
    g.DrawRect(10, 10, 5, 3);
    ASSERT_EQ(dest.mOutlines.size(), 1u);
    EXPECT_EQ(dest.mOutlines[0], Rect(10, 10, 5, 3));

    g.ClipRect(0, 0, 12, 100);  // cuts the right part of the outline
    g.DrawRect(10, 10, 5, 3);
    // Once the clip cuts it, the outline is sent as filled strips. The outline spans x 10..15 and
    // y 10..13, and the clip keeps x 0..11: the top and bottom rows become 2 wide, the left side
    // covers rows 11 and 12, and the right side at x 15 is dropped.
    ASSERT_EQ(dest.mFills.size(), 3u);
    EXPECT_EQ(dest.mFills[0], Rect(10, 10, 2, 1));
    EXPECT_EQ(dest.mFills[1], Rect(10, 13, 2, 1));
    EXPECT_EQ(dest.mFills[2], Rect(10, 11, 1, 2));

    // The image's own outline covers (w + 1) x (h + 1).
    auto img = MakeImage(6, 5, 0xFF000000u);
    img->DrawRect(Rect(1, 1, 3, 2), Color(0, 0, 255, 255), DRAWMODE_NORMAL);
    std::vector<std::string> rows;
    for (int y = 0; y < 5; ++y) {
        std::string row;
        for (int x = 0; x < 6; ++x) row += PixelAt(*img, x, y) == 0xFF0000FFu ? '#' : '.';
        rows.push_back(row);
    }
    // A 3x2 outline at (1, 1) covers x 1..4 and y 1..3.
    EXPECT_EQ(rows, (std::vector<std::string>{"......", ".####.", ".#..#.", ".####.", "......"}));
}

TEST(GraphicsLine, ClipsEndPointsOntoTheEdges) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.ClipRect(10, 10, 11, 11);  // 10..20 inclusive
    g.DrawLine(0, 15, 30, 15);
    ASSERT_EQ(dest.mLines.size(), 1u);
    // The horizontal line is cut where it crosses x 10 and x 20, the inclusive clip edges.
    EXPECT_EQ(dest.mLines[0], (std::vector<double>{10, 15, 20, 15}));
    g.DrawLine(0, 0, 30, 30);
    EXPECT_EQ(dest.mLines[1], (std::vector<double>{10, 10, 20, 20}));
    g.DrawLine(0, 0, 5, 50);  // entirely left
    g.DrawLine(30, 0, 40, 5);  // entirely right
    // Lines whose whole x range is outside the clip are not forwarded.
    EXPECT_EQ(dest.mLines.size(), 2u);
}

TEST(GraphicsText, ForwardsToTheFontWithTheColour) {
    RecordingImage dest(50, 50);
    Graphics g(&dest);
    // With no font set, DrawString does nothing.
    g.DrawString("none", 1, 2);  // no font: nothing
    RecordingFont font;
    g.SetFont(&font);
    g.SetColor(Color(1, 2, 3, 255));
    g.DrawString("hello", 3, 4);
    ASSERT_EQ(font.mCalls.size(), 1u);
    EXPECT_EQ(font.mCalls[0].g, &g);
    EXPECT_EQ(font.mCalls[0].text, "hello");
    EXPECT_EQ(font.mCalls[0].x, 3);
    EXPECT_EQ(font.mCalls[0].color, Color(1, 2, 3, 255));
    // The font gets the context's current clip; here that is the whole 50x50 image.
    EXPECT_EQ(font.mCalls[0].clip, Rect(0, 0, 50, 50));
    // RecordingFont does not override these, so the base Font answers 0.
    EXPECT_EQ(font.CharWidth('x'), 0);
    EXPECT_EQ(font.GetLineSpacing(), 0);
}

TEST(GraphicsBox, NineCellsRepeatAndCutAtTheEdges) {
    // A 6x6 source of nine 2x2 cells, each a distinct colour.
    std::vector<uint32_t> px(36);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) px[y * 6 + x] = 0xFF000000u | uint32_t((y / 2) * 3 + (x / 2) + 1);
    auto src = MakeImage(6, 6, px);
    auto dst = MakeImage(9, 7, 0xFF000000u);
    Graphics g(dst.get());
    // 9 x 7 leaves a 5 x 3 middle between the 2-pixel corners. The 2-wide top edge is repeated at
    // x 2, 4 and 6, and the last repeat is cut to 1 column.
    g.DrawImageBox(Rect(0, 0, 9, 7), src.get());
    std::vector<std::string> rows;
    for (int y = 0; y < 7; ++y) {
        std::string row;
        for (int x = 0; x < 9; ++x) row += char('0' + (PixelAt(*dst, x, y) & 0xFF));
        rows.push_back(row);
    }
    // Corners unscaled, edges repeated (the last repeat cut off), centre tiled.
    EXPECT_EQ(rows, (std::vector<std::string>{"112222233", "112222233", "445555566", "445555566", "445555566",
                                              "778888899", "778888899"}));
}
