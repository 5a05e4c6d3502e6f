/*
 * Tests ParticleTrail, a scene object that copies a HUDObject into its own sprite named "PTrail".
 * The trail keeps that copy while fading, then deletes itself together with the copy. It copies
 * the source's layer, position, scale and colour. For a mesh-animated source it also copies the
 * quad and moves the quad rather than the position. A sprite with mEmitTrail set leaves trails
 * while its animation plays. ParticleTest supplies an emptied scene list and RunScene, which
 * updates it in 0.01 steps.
 */
#include "game/scene/HUDObject.h"
#include "game/anim/MohoAnim.h"
#include "game/scene/ParticleTrail.h"
#include "tests/game/anim/AnimFixture.h"
#include "tests/game/scene/ParticleFixture.h"

namespace {

using ParticleTrailTest = ParticleTest;

TEST_F(ParticleTrailTest, CopiesTheSpriteAndLivesAlphaOverFadeRate) {
    // The source needs no image, since only its fields are copied.
    HUDObject source("Source", static_cast<Vexa::Image*>(nullptr), 42, 10, 20, 3, 0.5f, 0.7f, 1, -1, -1, -1, -1);
    source.mRed = 0.2f;
    source.mGreen = 0.3f;
    source.mBlue = 0.4f;
    source.mAlpha = 0.6f;
    // The fade rate 0.3 against alpha 0.6 gives a lifetime of 0.6 / 0.3 = 2 seconds.
    ParticleTrail* trail = new ParticleTrail(&source, 0, 0, 0, 0.3f);
    HUDObject* copy = trail->mSprite;
    EXPECT_FALSE(trail->mMesh);
    EXPECT_STREQ(copy->mName, "PTrail");
    EXPECT_EQ(copy->mLayer, 42);
    EXPECT_FLOAT_EQ(copy->mPos.y, 20);
    EXPECT_FLOAT_EQ(copy->mScale.y, 0.7f);
    // The copy's anchor x is 0 here.
    EXPECT_FLOAT_EQ(copy->mAnchor.x, 0);
    EXPECT_FLOAT_EQ(copy->mBlue, 0.4f);
    EXPECT_FLOAT_EQ(copy->mAlpha, 0.6f);

    // At 1.95 seconds the trail is still alive. Another 0.1 passes the 2-second lifetime, and both
    // the trail and its copy leave the list.
    RunScene(1.95f);
    EXPECT_EQ(CountNamed("ParticleTrail"), 1);
    EXPECT_FLOAT_EQ(copy->mPos.x, 10);  // velocity (0, 0): stays where it was left
    RunScene(0.1f);
    EXPECT_EQ(CountNamed("ParticleTrail"), 0);
    EXPECT_EQ(CountNamed("PTrail"), 0);
}

TEST_F(ParticleTrailTest, AMeshSpritesTrailKeepsAndMovesItsQuad) {
    MohoAnim mesh;
    const std::string text = AnimText::Mesh();
    mesh.Parse(text.c_str(), text.size());
    ASSERT_TRUE(mesh.IsMesh());
    HUDObject source("Source", static_cast<Vexa::Image*>(nullptr), 5, 0, 0, 0, 1, 1, 1, -1, -1, -1, -1);
    source.Attach(&mesh, 0, 10, 0, 1, false);
    source.mQuad = QuadCorners{{0, 50, 50, 0}, {0, 0, 30, 30}};
    ParticleTrail trail(&source, 1, 2, 0, 0.5f);
    // A source attached to a mesh animation makes a mesh trail, whose sprite draws its stored
    // quad.
    ASSERT_TRUE(trail.mMesh);
    EXPECT_TRUE(trail.mSprite->mQuadMode);
    ASSERT_TRUE(trail.Update(0.1f));
    // After one update the quad corners have moved (x[1] from 50 to 53, y[2] from 30 to 36), while
    // the sprite's position stays 0.
    EXPECT_FLOAT_EQ(trail.mSprite->mQuad.x[1], 53);
    EXPECT_FLOAT_EQ(trail.mSprite->mQuad.y[2], 36);
    EXPECT_FLOAT_EQ(trail.mSprite->mPos.x, 0);
}

TEST_F(ParticleTrailTest, APlayingSpriteWithTrailsOnLeavesOneEveryInterval) {
    MohoAnim mesh;
    const std::string text = AnimText::Mesh();
    mesh.Parse(text.c_str(), text.size());
    HUDObject sprite("Sprite", static_cast<Vexa::Image*>(nullptr), 5, 0, 0, 0, 1, 1, 1, -1, -1, -1, -1);
    sprite.mEmitTrail = true;
    sprite.mTrailInterval = 0.05f;
    sprite.Attach(&mesh, 0, 10, 0, 1, false);
    // At one trail per 0.05 seconds, 0.205 seconds gives 3 or 4 trails, depending on how the
    // accumulated 0.01 steps round.
    RunScene(0.205f);
    EXPECT_GE(CountNamed("ParticleTrail"), 3);
    EXPECT_LE(CountNamed("ParticleTrail"), 4);
    RunScene(5.0f);  // the animation ends after a second: the trails fade and no new ones come
    EXPECT_EQ(CountNamed("ParticleTrail"), 0);
}

} // namespace
