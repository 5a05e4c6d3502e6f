/*
 * Tests HUDObject, a sprite that draws an image with an anchor, scale, colour, shadow or outline,
 * mirroring, a draw mode, sprite-sheet frames and an optional MohoAnim. The animation can delay
 * the sprite, move it or bend it into a quad. Two helpers check drawing. Covered draws onto a real
 * black screen and returns the bounding box of changed pixels. DrawRecorder logs each blit with
 * its operation, source rectangle, colour, position and mode. Several tests also check that Draw
 * leaves the Graphics context in its fresh state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/scene/HUDObject.h"
#include "game/anim/MohoAnim.h"
#include "tests/framework/graphics/GraphicsTestUtil.h"
#include "tests/game/anim/AnimFixture.h"
#include "tests/game/anim/DrawRecorder.h"
#include "tests/game/resources/RegistryFixture.h"

namespace {

using Vexa::Test::MakeImage;
using Vexa::Test::PixelAt;

// Pixels are ARGB, so red is read later as bits 16 to 23.
constexpr uint32_t kRed = 0xFFFF0000;

class HUDObjectTest : public ::testing::Test {
protected:
    // Every sprite in a test shares this 40 x 20 red picture.
    std::unique_ptr<Vexa::MemoryImage> picture = MakeImage(40, 20, kRed);

    HUDObject Sprite(float x, float y, float scale = 1.0f) {
        // The same value is passed for the x and y scale.
        return HUDObject("Sprite", picture.get(), 0, x, y, 0, scale, scale, 1, -1, 0, 999, 999);
    }
    // The area a sprite covers on a black 300 x 200 screen: left, top, right, bottom (exclusive).
    static Vexa::Rect Covered(HUDObject& sprite) {
        auto screen = MakeImage(300, 200, 0xFF000000);
        Vexa::Graphics g(screen.get());
        sprite.Draw(&g);
        // The box starts inverted, so a sprite that changes no pixel returns width -1 - 300 =
        // -301. The far-off test relies on that negative width.
        int left = 300, top = 200, right = -1, bottom = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                if (PixelAt(*screen, x, y) != 0xFF000000) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    // Right and bottom are one past the last changed pixel, so they are exclusive.
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        return Vexa::Rect(left, top, right - left, bottom - top);
    }
};

TEST_F(HUDObjectTest, ConstructionTakesTheImagesSizeAndDefaults) {
    // A sprite built from a picture takes the picture's full size as its source rectangle. It
    // starts visible and opaque, with anchor -1 on both axes and a stopped play cursor.
    HUDObject sprite = Sprite(100, 50);
    EXPECT_EQ(sprite.mSrcWidth, 40);
    EXPECT_EQ(sprite.mSrcHeight, 20);
    EXPECT_TRUE(sprite.mVisible);
    EXPECT_FLOAT_EQ(sprite.mAnchor.x, -1.0f);
    EXPECT_FLOAT_EQ(sprite.mAnchor.y, -1.0f);
    EXPECT_FLOAT_EQ(sprite.mAlpha, 1.0f);
    EXPECT_EQ(sprite.mCursor.mode, PlayCursor::STOPPED);
}

TEST_F(HUDObjectTest, LoadsItsImageByNameThroughTheRegistry) {
    RegistryFixture media;
    // The lower-case name with a forward slash resolves to the same registry image as
    // "Sprites\\Ball". The name is kept exactly as given, and the size comes from the 30 x 10
    // image.
    HUDObject sprite("Ball", "sprites/ball", 3, 5, 6, 7, 1, 1, 1, -1, 0, 1, 1);
    ASSERT_NE(sprite.mImage, nullptr) << (media.mApp.mErrors.empty() ? "" : media.mApp.mErrors[0]);
    EXPECT_EQ(sprite.mImage, media.mRegistry->GetImage("Sprites\\Ball"));
    EXPECT_STREQ(sprite.mImageName, "sprites/ball");
    EXPECT_EQ(sprite.mSrcWidth, 30);
    EXPECT_EQ(sprite.mSrcHeight, 10);
    EXPECT_EQ(sprite.mLayer, 3);
    EXPECT_FLOAT_EQ(sprite.mPos.z, 7.0f);
}

TEST_F(HUDObjectTest, AnchorsPlaceTheImageAtTheThreeCorners) {
    struct Case { float anchor, scale; Vexa::Rect drawn, bounds; };
    // Anchor -1 puts the position at the top left, 0 centres the picture on it, and 1 puts it at
    // the bottom right. For example, anchor 0 at (100, 50) with 40 x 20 starts at (80, 40). For
    // anchor 1 at scale 2, the bounds start at (100 - 80, 50 - 40) = (20, 10). The pixels start a
    // further 20 and 10 up and left, at (0, 0).
    const Case cases[] = {
        {-1, 1, {100, 50, 40, 20}, {100, 50, 40, 20}},
        {0, 1, {80, 40, 40, 20}, {80, 40, 40, 20}},
        {1, 1, {60, 30, 40, 20}, {60, 30, 40, 20}},
        // Scaled pictures go through matrix drawing, which centres them on the corner the
        // unscaled picture would have: half the unscaled size up and left of the anchored place.
        {-1, 2, {80, 40, 80, 40}, {100, 50, 80, 40}},
        {0, 2, {40, 20, 80, 40}, {60, 30, 80, 40}},
        {1, 2, {0, 0, 80, 40}, {20, 10, 80, 40}},
    };
    for (const Case& c : cases) {
        HUDObject sprite = Sprite(100, 50, c.scale);
        sprite.mAnchor = {c.anchor, c.anchor, 0};
        Vexa::Rect r = Covered(sprite);
        EXPECT_EQ(r, c.drawn) << "anchor " << c.anchor << " scale " << c.scale << ": " << r.mX << "," << r.mY
                              << " " << r.mWidth << "x" << r.mHeight;
        int left, top, right, bottom;
        // GetBounds returns right and bottom as left plus width, so the rectangle is rebuilt by
        // subtraction.
        sprite.GetBounds(left, top, right, bottom);
        EXPECT_EQ(Vexa::Rect(left, top, right - left, bottom - top), c.bounds) << "bounds, anchor " << c.anchor;
    }
}

TEST_F(HUDObjectTest, HitTestIncludesBothEdges) {
    HUDObject sprite = Sprite(100, 50);
    struct Case { int x, y; bool inside; };
    // The point (140, 70) is exactly left + width and top + height and still hits. One pixel
    // further on either axis, or one before the top left, misses.
    const Case cases[] = {{100, 50, true}, {140, 70, true}, {141, 70, false}, {140, 71, false},
                          {99, 50, false}, {100, 49, false}, {120, 60, true}};
    for (const Case& c : cases) EXPECT_EQ(sprite.HitTest(c.x, c.y), c.inside) << c.x << "," << c.y;
    // The pixel offset moves the hit area, the scale's sign does not flip it.
    sprite.mOffsetX = 5;
    sprite.mScale.x = -1;
    // With offset 5 the left edge moves from 100 to 105, so 104 misses. The right edge, now 145,
    // still counts as inside even with the x scale negated.
    EXPECT_FALSE(sprite.HitTest(104, 60));
    EXPECT_TRUE(sprite.HitTest(145, 60));
}

TEST_F(HUDObjectTest, SpriteSentBeyondAnyScreenIsNotDrawnNorHit) {
    // Positions a runaway animation can reach; the pixel offset is added after truncation and
    // must not overflow (the sanitizer build reports it if it does).
    for (float far : {3e9f, -3e9f, 1e30f}) {
        // Both the plain blit path and the scaled matrix path are tried at each far position.
        for (float scale : {1.0f, 2.0f}) {
            HUDObject sprite = Sprite(far, far, scale);
            // The offset points the same way as the position, pushing it further out rather than
            // back on screen.
            sprite.mOffsetX = far > 0 ? 100 : -100;
            sprite.mOffsetY = far > 0 ? 100 : -100;
            // A negative width from Covered means no pixel changed.
            EXPECT_LT(Covered(sprite).mWidth, 0) << "drawn at " << far << " scale " << scale;
            EXPECT_FALSE(sprite.HitTest(150, 100)) << far;
        }
    }
}

TEST_F(HUDObjectTest, ColourOtherThanWhiteDrawsColourized) {
    HUDObject sprite = Sprite(10, 10);
    DrawRecorder dest;
    Vexa::Graphics g(&dest);
    // The first draw is opaque white. The second, at alpha 0.5, uses colour alpha 127 after
    // truncation.
    sprite.Draw(&g);
    sprite.mAlpha = 0.5f;
    sprite.Draw(&g);
    ASSERT_EQ(dest.mCalls.size(), 2u);
    EXPECT_EQ(dest.mCalls[0].color, Vexa::Color::White());
    EXPECT_EQ(dest.mCalls[1].color, Vexa::Color(255, 255, 255, 127));
    // Drawing leaves the context as it found a fresh one: normal mode, no colourizing, white.
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(g.GetColor(), Vexa::Color::White());

    // On pixels: half of the red picture over black.
    Vexa::Rect r = Covered(sprite);
    EXPECT_EQ(r, Vexa::Rect(10, 10, 40, 20));
    auto screen = MakeImage(60, 40, 0xFF000000);
    Vexa::Graphics pg(screen.get());
    sprite.Draw(&pg);
    // Half-alpha red over black leaves a red channel near 127. The tolerance of 2 allows for
    // blending rounding.
    uint32_t p = PixelAt(*screen, 20, 20);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 127, 2);
}

TEST_F(HUDObjectTest, ShadowOutlineMirrorAndAdditiveMode) {
    HUDObject sprite = Sprite(10, 20);
    DrawRecorder dest;
    Vexa::Graphics g(&dest);
    sprite.mShadow = 3;
    // Additive mode applies to the picture itself, not to its shadow.
    sprite.mDrawMode = Vexa::DRAWMODE_ADDITIVE;
    sprite.Draw(&g);
    ASSERT_EQ(dest.mCalls.size(), 2u);
    // The shadow goes first, opaque black, moved by mShadow = 3 to (13, 23), in normal mode. The
    // picture follows in additive mode, and the context's mode is restored to normal afterwards.
    EXPECT_EQ(dest.mCalls[0].color, Vexa::Color(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(dest.mCalls[0].x, 13);
    EXPECT_FLOAT_EQ(dest.mCalls[0].y, 23);
    EXPECT_EQ(dest.mCalls[0].mode, Vexa::DRAWMODE_NORMAL);
    EXPECT_EQ(dest.mCalls[1].color, Vexa::Color::White());
    EXPECT_EQ(dest.mCalls[1].mode, Vexa::DRAWMODE_ADDITIVE);
    EXPECT_EQ(g.GetDrawMode(), Vexa::DRAWMODE_NORMAL);

    // The outline wins over the shadow: four black copies around the picture.
    dest.mCalls.clear();
    sprite.mOutline = true;
    sprite.mMirror = true;
    sprite.Draw(&g);
    ASSERT_EQ(dest.mCalls.size(), 5u);
    // The outline copies sit one pixel diagonally around (10, 20), in the order top left, top
    // right, bottom right, bottom left. Mirroring applies to the copies as well, and the fifth
    // call is the picture.
    const float ox[4] = {9, 11, 11, 9}, oy[4] = {19, 19, 21, 21};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dest.mCalls[i].op, "BltMirror");
        EXPECT_EQ(dest.mCalls[i].src, Vexa::Rect(0, 0, 40, 20));
        EXPECT_EQ(dest.mCalls[i].color, Vexa::Color(0, 0, 0, 255));
        EXPECT_FLOAT_EQ(dest.mCalls[i].x, ox[i]);
        EXPECT_FLOAT_EQ(dest.mCalls[i].y, oy[i]);
    }
}

TEST_F(HUDObjectTest, DelayedAnimationKeepsTheSpriteHidden) {
    AnimFolder folder;
    MohoAnim anim(folder.Write("move.fb", AnimText::Transform()));
    HUDObject sprite = Sprite(0, 0);
    // Attaching with a delay hides the sprite until the delay has run out.
    sprite.Attach(&anim, 0, 60, 0.1f, 1.0f, false);
    EXPECT_FALSE(sprite.mVisible);
    DrawRecorder dest;
    Vexa::Graphics g(&dest);
    for (int i = 0; i < 2; ++i) {  // delay 0.1 counted down by 0.05 per step
        // Update keeps returning true while waiting, so the sprite stays in play. Drawing while
        // hidden records nothing.
        EXPECT_TRUE(sprite.Update(0.05f));
        sprite.Draw(&g);
        EXPECT_FALSE(sprite.mVisible);
    }
    EXPECT_TRUE(dest.mCalls.empty());
    // The step that ends the wait shows the sprite, moved by that step from the first frame.
    sprite.Update(0.05f);
    EXPECT_TRUE(sprite.mVisible);
    EXPECT_NEAR(sprite.mCursor.position, 0.05f, 1e-6f);
    sprite.Draw(&g);
    ASSERT_EQ(dest.mCalls.size(), 1u);
    // A transform animation centres the whole picture on the translation, relative to the position.
    EXPECT_EQ(dest.mCalls[0].op, "BltMatrix");
    // With the sprite at (0, 0), the matrix blit's centre equals the animation's translation at
    // 0.05.
    EXPECT_NEAR(dest.mCalls[0].x, anim.TranslationX(0.05f), 1e-3f);
    EXPECT_NEAR(dest.mCalls[0].y, anim.TranslationY(0.05f), 1e-3f);
    EXPECT_EQ(dest.mCalls[0].src, Vexa::Rect(0, 0, 40, 20));
}

TEST_F(HUDObjectTest, MeshAnimationStoresItsQuadAndFades) {
    MohoAnim anim;
    const std::string text = AnimText::Mesh();
    anim.Parse(text.data(), text.size());
    HUDObject sprite = Sprite(10, 5);
    // This mesh animation has no delay, so one Update of 0.5 both moves the cursor and sets the
    // fade.
    sprite.Attach(&anim, 0, 10, 0, 1.0f, false);
    sprite.Update(0.5f);
    DrawRecorder dest;
    Vexa::Graphics g(&dest);
    sprite.Draw(&g);
    ASSERT_EQ(dest.mCalls.size(), 1u);
    EXPECT_EQ(dest.mCalls[0].op, "BltTriangles");
    EXPECT_EQ(dest.mCalls[0].color, Vexa::Color(255, 255, 255, 127));
    // The mesh animation's fade writes mAlpha itself, which draws as colour alpha 127.
    EXPECT_FLOAT_EQ(sprite.mAlpha, 0.5f);
    // The stored quad is the animation's corners at 0.5 for the sprite's position (10, 5).
    QuadCorners q = anim.Corners(0.5f, 10, 5);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(sprite.mQuad.x[k], q.x[k]);
        EXPECT_FLOAT_EQ(sprite.mQuad.y[k], q.y[k]);
    }
    const auto& tris = dest.mCalls[0].tris;
    ASSERT_EQ(tris.size(), 2u);
    // The quad is split into two triangles. Corner 1 takes texture u = 1, and corner 3 ends the
    // second triangle with v = 1.
    EXPECT_FLOAT_EQ(tris[0].mVertex[1].x, q.x[1]);
    EXPECT_FLOAT_EQ(tris[0].mVertex[1].u, 1.0f);
    EXPECT_FLOAT_EQ(tris[1].mVertex[2].y, q.y[3]);
    EXPECT_FLOAT_EQ(tris[1].mVertex[2].v, 1.0f);
}

// A trail of a mesh animation: the stored quad relative to the position, faded, then the picture.
TEST_F(HUDObjectTest, QuadModeDrawsTheStoredQuadAndThePicture) {
    HUDObject trail = Sprite(10, 20);
    trail.mQuadMode = true;
    trail.mAlpha = 0.4f;
    // The stored corners are relative to the position (10, 20). Corner 3 at (50, 30) draws at (60,
    // 50), and corner 4 at (0, 30) draws at (10, 50).
    trail.mQuad = QuadCorners{{0, 50, 50, 0}, {0, 0, 30, 30}};
    DrawRecorder dest;
    Vexa::Graphics g(&dest);
    trail.Draw(&g);
    ASSERT_EQ(dest.mCalls.size(), 2u);
    ASSERT_EQ(dest.mCalls[0].op, "BltTriangles");
    // Both the quad and the picture are drawn at alpha 0.4, which truncates to 102. Drawing does
    // not change mAlpha.
    EXPECT_EQ(dest.mCalls[0].color, Vexa::Color(255, 255, 255, 102));
    const auto& t = dest.mCalls[0].tris;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[0].mVertex[2].x, 60);  // corner 3, moved by the position
    EXPECT_FLOAT_EQ(t[0].mVertex[2].y, 50);
    EXPECT_FLOAT_EQ(t[1].mVertex[2].x, 10);  // corner 4
    EXPECT_FLOAT_EQ(t[1].mVertex[2].y, 50);
    EXPECT_EQ(dest.mCalls[1].op, "Blt");
    EXPECT_EQ(dest.mCalls[1].color, Vexa::Color(255, 255, 255, 102));
    EXPECT_FLOAT_EQ(trail.mAlpha, 0.4f);
}

TEST_F(HUDObjectTest, SpriteSheetFrames) {
    auto sheet = MakeImage(120, 40, kRed);  // 3 columns x 2 rows of 40 x 20
    HUDObject sprite("Sheet", sheet.get(), 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0);
    sprite.mCellRows = 2;
    sprite.mCellColumns = 3;
    sprite.mFrameCount = 6;
    struct Case { float delta; bool loop; float frame; Vexa::Rect src; };
    // Cell n sits at column n % 3 and row n / 3. Looping, 4.5 is cell 4 at (40, 20). Adding 2
    // gives 6.5, which wraps to 0.5 and cell 0. Subtracting 1.5 gives -1, which wraps to 5.0 and
    // cell 5 at (80, 20). Without looping, frames clamp: 5 + 3 stays at 5, and 5 - 9 stops at 0.
    const Case steps[] = {
        {4.5f, true, 4.5f, {40, 20, 40, 20}},  {2.0f, true, 0.5f, {0, 0, 40, 20}},
        {-1.5f, true, 5.0f, {80, 20, 40, 20}}, {3.0f, false, 5.0f, {80, 20, 40, 20}},
        {-9.0f, false, 0.0f, {0, 0, 40, 20}},
    };
    for (const Case& c : steps) {
        sprite.AdvanceFrame(c.delta, c.loop);
        EXPECT_FLOAT_EQ(sprite.mCurrentFrame, c.frame);
        EXPECT_EQ(Vexa::Rect(sprite.mSrcX, sprite.mSrcY, sprite.mSrcWidth, sprite.mSrcHeight), c.src) << c.frame;
    }
    // Frame -1 selects the last frame, 5, at (80, 20).
    sprite.SetFrame(-1.0f);  // negative frames count back from the end
    EXPECT_EQ(Vexa::Rect(sprite.mSrcX, sprite.mSrcY, sprite.mSrcWidth, sprite.mSrcHeight), Vexa::Rect(80, 20, 40, 20));
    sprite.mFrameCount = 0;  // no frames: nothing changes, nothing divides by zero
    sprite.SetFrame(3.0f);
    // With mFrameCount 0, SetFrame leaves the source rectangle from frame 5 in place.
    EXPECT_EQ(sprite.mSrcX, 80);
}

} // namespace
