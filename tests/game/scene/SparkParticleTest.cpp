/*
 * Checks a spark's start state and one Update step: it cools toward red, gains downward speed,
 * fades at 1.5 alpha per second and shrinks until Update returns false.
 */
#include "game/scene/HUDObject.h"
#include "game/scene/SparkParticle.h"
#include "tests/game/scene/ParticleFixture.h"

namespace {

using SparkParticleTest = ParticleTest;

TEST_F(SparkParticleTest, CoolsToRedFallsAndFades) {
    SetRandom(500);
    SparkParticle* spark = new SparkParticle(100, 200, 0, 0);
    // Scattered round (x + 20, y + 15) by up to 5 pixels.
    EXPECT_FLOAT_EQ(spark->mX, 120);
    EXPECT_FLOAT_EQ(spark->mY, 215);
    EXPECT_STREQ(spark->mSprite->mName, "SparkParticle");
    EXPECT_EQ(spark->mSprite->mLayer, 10);
    EXPECT_EQ(spark->mSprite->mImage, SharedImages[IMAGE_SPARK]);
    EXPECT_TRUE(spark->mSprite->mVisible);
    EXPECT_FLOAT_EQ(spark->mSprite->mScale.x, 0.35f);
    EXPECT_FLOAT_EQ(spark->mAlpha, 0.8f);
    EXPECT_FLOAT_EQ(spark->mVelocityY, 3.5f);

    ASSERT_TRUE(spark->Update(0.01f));
    EXPECT_FLOAT_EQ(spark->mSprite->mRed, 1.0f);
    EXPECT_FLOAT_EQ(spark->mSprite->mGreen, 0.93f);
    EXPECT_FLOAT_EQ(spark->mSprite->mBlue, 0.93f);
    // Moved with the old velocity; gravity counts from the next step.
    EXPECT_FLOAT_EQ(spark->mY, 215 + 0.01f * 3.5f * 30);
    // Gravity adds 0.1 per 0.01 s step (10 per second); alpha loses 0.015 and scale 0.005 in the
    // same step.
    EXPECT_FLOAT_EQ(spark->mVelocityY, 3.6f);
    EXPECT_FLOAT_EQ(spark->mSprite->mAlpha, 0.785f);
    EXPECT_FLOAT_EQ(spark->mSprite->mScale.y, 0.345f);

    // After 0.51 s alpha is 0.8 - 0.765 = 0.035, which the next 0.04 s (0.06 of fade) exhausts.
    EXPECT_TRUE(spark->Update(0.5f));
    EXPECT_FALSE(spark->Update(0.04f));  // 0.8 of alpha at 1.5 per second
    EXPECT_FLOAT_EQ(spark->mSprite->mAlpha, 0.0f);
    delete spark;
}

} // namespace
