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

} // namespace
