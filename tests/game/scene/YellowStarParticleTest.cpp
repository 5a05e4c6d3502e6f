/*
 * Checks that the yellow star starts offset from the given point, keeps a fixed yellow tint, moves
 * straight along its angle without gravity, and fades and shrinks until Update returns false.
 */
#include "game/scene/HUDObject.h"
#include "game/scene/YellowStarParticle.h"
#include "tests/game/scene/ParticleFixture.h"

namespace {

using YellowStarParticleTest = ParticleTest;

TEST_F(YellowStarParticleTest, DriftsInAStraightYellowLineAndFades) {
    YellowStarParticle* star = new YellowStarParticle(0, 0, 0, 3.14159265f / 2);  // to the right
    EXPECT_FLOAT_EQ(star->mX, 15);
    EXPECT_FLOAT_EQ(star->mY, 10);
    EXPECT_STREQ(star->mName, "YellowStarParticle");
    EXPECT_EQ(star->mSprite->mImage, SharedImages[IMAGE_YELLOWSTAR]);
    EXPECT_NEAR(star->mSprite->mGreen, 0.8235294f, 1e-6);
    EXPECT_NEAR(star->mSprite->mBlue, 0.023529412f, 1e-6);
    const float blue = star->mSprite->mBlue;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(star->Update(0.01f));
    // Ten steps make 0.1 s, and speed 2 times 30 gives 6 pixels; alpha loses 0.15 and scale loses
    // 0.05 in that time.
    EXPECT_NEAR(star->mX, 15 + 0.1f * 2 * 30, 1e-3);
    EXPECT_NEAR(star->mY, 10, 1e-3);  // no gravity
    EXPECT_FLOAT_EQ(star->mSprite->mBlue, blue);
    EXPECT_NEAR(star->mSprite->mAlpha, 0.6f - 0.15f, 1e-5);
    EXPECT_NEAR(star->mSprite->mScale.x, 0.2f - 0.05f, 1e-5);
    // The remaining 0.45 of alpha lasts 0.3 s at 1.5 per second, which is less than this step.
    EXPECT_FALSE(star->Update(0.4f));
    delete star;
}

} // namespace
