/*
 * Checks the smoke puff with a fixed random source. Its sprite takes the given layer, the smoke
 * image, a half-turn rotation and a scale proportional to the size argument. Each Update moves,
 * grows, darkens and fades it until Update returns false. A second case sets mStandsFor so that
 * one sprite shows the combined alpha of several overlapping puffs.
 */
#include <cmath>

#include "game/scene/HUDObject.h"
#include "game/scene/SmokeParticle.h"
#include "tests/game/scene/ParticleFixture.h"

namespace {

using SmokeParticleTest = ParticleTest;

TEST_F(SmokeParticleTest, ABiggerPuffRisesGrowsDarkensAndFades) {
    SetRandom(500);
    SmokeParticle* small = new SmokeParticle(100, 100, 0, 1, 7);
    SmokeParticle* big = new SmokeParticle(100, 100, 0, 2, 7);
    EXPECT_FLOAT_EQ(big->mSprite->mScale.x, 2 * small->mSprite->mScale.x);
    EXPECT_EQ(big->mSprite->mLayer, 7);
    EXPECT_EQ(big->mSprite->mImage, SharedImages[IMAGE_SMOKE]);
    EXPECT_FLOAT_EQ(big->mSprite->mRotation, 180);
    EXPECT_TRUE(big->mSprite->mVisible);

    const float startY = big->mY, startScale = big->mSprite->mScale.x, startRed = big->mSprite->mRed;
    float lastAlpha = big->mAlpha;
    // Fifty steps of 0.01 s make 0.5 s, so the scale grows by 0.25 (0.5 per second) and red drops
    // by 0.05 (0.1 per second), while alpha must fall on every single step.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(big->Update(0.01f));
        EXPECT_LT(big->mSprite->mAlpha, lastAlpha);
        lastAlpha = big->mSprite->mAlpha;
    }
    EXPECT_LT(big->mY, startY);
    EXPECT_NEAR(big->mSprite->mScale.x, startScale + 0.25f, 1e-4);
    EXPECT_NEAR(big->mSprite->mRed, startRed - 0.05f, 1e-4);
    EXPECT_FALSE(big->Update(1.0f));  // alpha 0.5 at 0.5 per second
    delete big;
    delete small;
}

// A puff drawn in place of several shows the alpha they would give laid over each other, and fades
// with its own alpha at the same pace.
TEST_F(SmokeParticleTest, APuffStandingForSeveralShowsTheirCombinedAlpha) {
    SetRandom(500);
    SmokeParticle* one = new SmokeParticle(100, 100, 0, 10, 55);
    SmokeParticle* eight = new SmokeParticle(100, 100, 0, 10, 55);
    eight->mStandsFor = 8;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(one->Update(0.01f));
        ASSERT_TRUE(eight->Update(0.01f));
        EXPECT_FLOAT_EQ(one->mSprite->mAlpha, one->mAlpha);
        // n layered copies of alpha a show 1 - (1 - a)^n; with a = 0.5 and n = 8 that is 1 - 1/256
        // ≈ 0.996.
        EXPECT_NEAR(eight->mSprite->mAlpha, 1 - std::pow(1 - eight->mAlpha, 8.0f), 1e-5);
        EXPECT_GT(eight->mSprite->mAlpha, one->mSprite->mAlpha);
    }
    EXPECT_FLOAT_EQ(eight->mAlpha, one->mAlpha);
    EXPECT_FALSE(eight->Update(1.0f));
    // At zero own alpha the formula gives 1 - 1^8 = 0, so a finished puff shows nothing however
    // many it stands for.
    EXPECT_EQ(eight->mSprite->mAlpha, 0);
    delete one;
    delete eight;
}

} // namespace
