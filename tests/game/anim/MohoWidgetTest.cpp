/*
 * Tests MohoWidget through a fixture that gives it a 40 by 20 picture and full-stage bounds,
 * paints it into a DrawRecorder, and steps its cursor by whole updates. The checks cover four
 * behaviours: a mesh widget's hit box comes from its last paint, only a moving picture marks
 * itself dirty, a delay hides both picture and label, and presses and the inverted state behave as
 * expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetManager.h"
#include "game/anim/MohoAnim.h"
#include "game/anim/MohoWidget.h"
#include "game/core/Truncate.h"
#include "tests/framework/widgets/RecordingFont.h"
#include "tests/game/anim/AnimFixture.h"
#include "tests/game/anim/DrawRecorder.h"

namespace {

class MohoWidgetTest : public ::testing::Test {
protected:
    MohoWidgetTest() {
        mPicture.Create(40, 20);
        mWidget.buttonPicture = &mPicture;
        mWidget.SetBounds(0, 0, 800, 600);
    }
    std::vector<DrawRecorder::Call> Paint() {
        DrawRecorder screen;
        Vexa::Graphics g(&screen);
        mWidget.Paint(&g);
        return screen.mCalls;
    }
    // Runs the cursor on by whole updates.
    void Advance(int updates) {
        for (int i = 0; i < updates; ++i) mWidget.TickFraction(1.0);
    }

    AnimFolder mFolder;
    Vexa::MemoryImage mPicture{nullptr};
    MohoWidget mWidget{3, nullptr};
};

TEST_F(MohoWidgetTest, MeshHitBoxComesFromTheLastPaint) {
    MohoAnim anim(mFolder.Write("grow.fb", AnimText::Mesh()));
    ASSERT_TRUE(anim.IsMesh());
    mWidget.Attach(&anim, 0, 10, 0.0f, 1.0f, false);
    Advance(1);  // shown, at position 0.01
    // Before any paint the hit box is empty, so no point of the stage is inside it, even though
    // the picture is already shown.
    for (int x = 0; x < 800; x += 50)
        for (int y = 0; y < 600; y += 50) EXPECT_FALSE(mWidget.ContainsPoint(x, y)) << x << "," << y;

    const std::vector<DrawRecorder::Call> calls = Paint();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "BltTriangles");
    const float p = mWidget.cursor.position;
    // The expected box is the corners' bounding box with each edge truncated: left and top come
    // from the minimum of corners 1 and 4, right and bottom from the maximum of corners 2 and 3.
    const int left = TruncToInt(std::min(anim.CornerX(1, p), anim.CornerX(4, p)));
    const int right = TruncToInt(std::max(anim.CornerX(2, p), anim.CornerX(3, p)));
    const int top = TruncToInt(std::min(anim.CornerY(1, p), anim.CornerY(4, p)));
    const int bottom = TruncToInt(std::max(anim.CornerY(2, p), anim.CornerY(3, p)));
    EXPECT_EQ(mWidget.hitLeft, left);
    EXPECT_EQ(mWidget.hitBottom, bottom);
    EXPECT_GT(right - left, 100);
    // The box includes its left and top edges and excludes its right and bottom ones, like a
    // half-open rectangle.
    EXPECT_TRUE(mWidget.ContainsPoint(left, top));
    EXPECT_FALSE(mWidget.ContainsPoint(right, top));
    EXPECT_FALSE(mWidget.ContainsPoint(left, bottom));
    EXPECT_FALSE(mWidget.ContainsPoint(left - 1, top));
    EXPECT_EQ(mWidget.GetInsetBounds(), Vexa::Rect(left, top, right - left, bottom - top));
}

// A picture still moving is drawn again every update; one resting on its last frame is not.
TEST_F(MohoWidgetTest, OnlyAMovingPictureAsksToBeDrawnAgain) {
    MohoAnim anim(mFolder.Write("grow.fb", AnimText::Mesh()));
    mWidget.Attach(&anim, 0, 10, 0.5f, 1.0f, false);
    auto dirtyAfter = [&](int updates) {
        mWidget.mDirty = false;
        Advance(updates);
        return mWidget.mDirty;
    };
    // At 0.01 per update, as the first test shows, a 0.5 delay runs out within these 60 updates.
    EXPECT_TRUE(dirtyAfter(60));  // the delay runs out and the picture shows
    EXPECT_TRUE(dirtyAfter(1));
    while (mWidget.cursor.position < mWidget.cursor.endPosition) Advance(1);
    EXPECT_FALSE(dirtyAfter(1));
    EXPECT_FALSE(dirtyAfter(100));
}

TEST_F(MohoWidgetTest, DelayedWidgetDrawsNothingUntilTheDelayHasRunOut) {
    MohoAnim anim(mFolder.Write("move.fb", AnimText::Transform()));
    RecordingFont font;
    mWidget.SetFont(&font);
    mWidget.label = "PLAY";
    mWidget.Attach(&anim, 0, 60, 0.05f, 1.0f, false);
    EXPECT_TRUE(Paint().empty());
    // At 0.01 per update the 0.05 delay needs about five updates, so after four nothing is blitted
    // and no text has reached the font.
    Advance(4);
    EXPECT_TRUE(Paint().empty());
    EXPECT_TRUE(font.mLog->empty());
    Advance(3);  // float steps may leave a trace of delay after the fifth
    const std::vector<DrawRecorder::Call> calls = Paint();
    ASSERT_EQ(calls.size(), 1u);
    // A transform animation draws the picture with one matrix blit, and the label then appears in
    // the font's log.
    EXPECT_EQ(calls[0].op, "BltMatrix");
    EXPECT_EQ(font.Texts(), (std::vector<std::string>{"PLAY"}));
}

TEST_F(MohoWidgetTest, PressOutsideIsNoClickAndInvertedDrawsPressed) {
    class Log : public Vexa::ButtonListener {
    public:
        void OnButtonPressed(int id, int) override { mLog.push_back("press " + std::to_string(id)); }
        void OnButtonReleased(int id) override { mLog.push_back("release " + std::to_string(id)); }
        std::vector<std::string> mLog;
    } log;
    Vexa::WidgetManager manager(nullptr);
    manager.SetScreenSize(800, 600);
    MohoWidget button(8, &log);
    button.SetBounds(10, 10, 50, 20);
    manager.AddChild(&button);
    // Pressing inside, moving out and releasing outside gives a press but no release. A later
    // press and release inside give both, so the listener sees two presses and one release.
    manager.HandlePointerDown(20, 20, 1);
    EXPECT_TRUE(button.IsPressed());
    manager.HandlePointerMove(300, 300);
    EXPECT_FALSE(button.IsPressed());
    manager.HandlePointerUp(300, 300, 1);
    manager.HandlePointerDown(20, 20, 1);
    manager.HandlePointerUp(20, 20, 1);
    EXPECT_EQ(log.mLog, (std::vector<std::string>{"press 8", "press 8", "release 8"}));
    manager.RemoveChild(&button);

    // Without an animation the label is all there is; inverted moves it by a pixel.
    RecordingFont font;
    mWidget.SetFont(&font);
    mWidget.label = "GO";
    mWidget.SetBounds(0, 0, 60, 20);
    Paint();
    // Setting inverted draws the label one pixel right and one pixel down.
    mWidget.inverted = true;
    Paint();
    ASSERT_EQ(font.mLog->size(), 2u);
    EXPECT_EQ((*font.mLog)[1].x, (*font.mLog)[0].x + 1);
    EXPECT_EQ((*font.mLog)[1].y, (*font.mLog)[0].y + 1);
}

} // namespace
