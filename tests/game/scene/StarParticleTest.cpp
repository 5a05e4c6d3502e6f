/*
 * Checks the star particle. A random start delay keeps its sprite hidden and still; after that the
 * star moves from the given angle under gravity, leaves trail objects in the scene and fades out.
 * The scene then deletes the star, its sprite and every trail.
 */
#include <cmath>

#include "game/scene/HUDObject.h"
#include "game/scene/SharedImages.h"
#include "game/scene/StarParticle.h"
#include "tests/game/scene/ParticleFixture.h"

namespace {

using StarParticleTest = ParticleTest;

TEST_F(StarParticleTest, StartsWithItsSpriteHiddenAndShowsItAfterTheDelay) {
    SetRandom(999);  // the longest delay: 0.0999 s
    StarParticle* star = new StarParticle(100, 200, 0, 0);
    EXPECT_STREQ(star->mSprite->mName, "HeartsParticle");
    EXPECT_EQ(star->mSprite->mLayer, 50);
    EXPECT_EQ(star->mSprite->mImage, SharedImages[IMAGE_STAR]);
    EXPECT_FLOAT_EQ(star->mSprite->mScale.x, 0.4f);
    EXPECT_FLOAT_EQ(star->mSprite->mAnchor.x, 0.0f);
    EXPECT_FALSE(star->mSprite->mVisible);
    // 0.05 s is still inside the 0.0999 s delay, so the sprite stays hidden and nothing has moved.
    EXPECT_TRUE(star->Update(0.05f));
    EXPECT_FALSE(star->mSprite->mVisible);
    EXPECT_FLOAT_EQ(star->mY, 200);
    EXPECT_TRUE(star->Update(0.06f));
    EXPECT_TRUE(star->mSprite->mVisible);
    EXPECT_GT(star->mY, 200);
    EXPECT_FLOAT_EQ(star->mSprite->mPos.y, star->mY);
}

TEST_F(StarParticleTest, AngleZeroFallsStraightDownAndAnglePiRisesThenFalls) {
    StarParticle* down = new StarParticle(100, 300, 0, 0);
    StarParticle* up = new StarParticle(100, 300, 0, 3.14159265f);
    // Random value 0: speed 12, no delay. One step of 0.01 s: gravity first, then the move.
    ASSERT_TRUE(down->Update(0.01f));
    EXPECT_FLOAT_EQ(down->mX, 100);
    EXPECT_NEAR(down->mY, 300 + 0.01f * 12.1f * 30, 1e-3);

    // Tracks the highest point reached; a position more than 1 pixel below it counts as falling
    // back.
    float highest = 300;
    bool fellBack = false;
    while (up->Update(0.01f)) {
        EXPECT_NEAR(up->mX, 100, 1e-3);
        if (up->mY < highest) highest = up->mY;
        else if (up->mY > highest + 1) fellBack = true;
    }
    EXPECT_LT(highest, 290);
    EXPECT_TRUE(fellBack);
    delete up;
}

TEST_F(StarParticleTest, FadesOutLeavingTrailsThatTheSceneDeletes) {
    // The constructor puts the star into the scene, which owns it from here on.
    new StarParticle(100, 100, 0, 1.0f);  // alpha 0.4: fades in 0.4 / 0.375 s
    RunScene(1.0f);
    EXPECT_EQ(CountNamed("StarParticle"), 1);
    // One trail every 0.05 s of visible life, none faded yet (the slowest fades in 0.4 / 0.3 s).
    EXPECT_GE(CountNamed("ParticleTrail"), 18);
    EXPECT_LE(CountNamed("ParticleTrail"), 20);
    // 1.1 s in total is past the 0.4 / 0.375 ≈ 1.07 s fade, so the star and its sprite are gone.
    RunScene(0.1f);
    EXPECT_EQ(CountNamed("StarParticle"), 0);
    EXPECT_EQ(CountNamed("HeartsParticle"), 0);
    // The last trail starts by about 1.07 s and fades within 1.33 s, so the scene is empty by 2.6
    // s.
    RunScene(1.5f);
    EXPECT_TRUE(TheSceneList().mObjects.IsEmpty());
}

} // namespace
