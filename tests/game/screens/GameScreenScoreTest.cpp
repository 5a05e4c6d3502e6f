#include <algorithm>
#include <cstdlib>

#include "game/scene/FontObject.h"
#include "tests/game/screens/GameScreenFixture.h"

namespace {

TEST_F(GameScreenTest, FuseRunsFromTheBombAlongTheFloor) {
    GameScreen& screen = Start();
    ASSERT_GT(screen.mFuseCount, 150);
    ASSERT_LT(screen.mFuseCount, 190);
    EXPECT_EQ(screen.mFuseSegments[0]->mPos.x, 600.0f);
    EXPECT_EQ(screen.mFuseSegments[0]->mPos.y, 560.0f);
    const HUDObject* last = screen.mFuseSegments[screen.mFuseCount - 1];
    EXPECT_NEAR(last->mPos.x, 30, 3);
    EXPECT_NEAR(last->mPos.y, 570, 3);
    for (int i = 1; i < screen.mFuseCount; ++i) {
        const HUDObject* a = screen.mFuseSegments[i - 1];
        const HUDObject* b = screen.mFuseSegments[i];
        EXPECT_TRUE(std::abs(int(a->mPos.x - b->mPos.x)) > 2 || std::abs(int(a->mPos.y - b->mPos.y)) > 2) << i;
    }

    // A full fuse shows every segment; its tip is the last one, not one past it.
    for (int i = 0; i < screen.mFuseCount; ++i) EXPECT_TRUE(screen.mFuseSegments[i]->mVisible);
    float x, y, z;
    screen.TipPosition(x, y, z);
    EXPECT_EQ(x, last->mPos.x + 16);
    EXPECT_EQ(y, last->mPos.y + 13);

    // Half a fuse shows the half at the bomb's end; a 60 Hz frame sparks and smokes once at the tip.
    screen.mFuseLevel = screen.mFuseTarget = 50;
    const float burnRate = screen.mBurnRate;
    screen.mBurnRate = 0;
    Step(1.0f / 60);
    screen.mBurnRate = burnRate;
    const int half = int(50 * (float(screen.mFuseCount) / 100));
    EXPECT_TRUE(screen.mFuseSegments[half - 1]->mVisible);
    EXPECT_FALSE(screen.mFuseSegments[half]->mVisible);
    EXPECT_EQ(CountOf<SparkParticle>(), 1);
    EXPECT_EQ(CountOf<SmokeParticle>(), 1);

    // A penalty is eased in: the level follows the target over about a second.
    screen.mFuseTarget = 40;
    Step(0.01f);
    EXPECT_GT(screen.mFuseLevel, 49.0f);
    for (int i = 0; i < 150; ++i) Step(0.01f);
    EXPECT_NEAR(screen.mFuseLevel, 40 - 1.5f, 0.2f);
}

// The fuse and the explosion spawn by time: a second of play brings sixty spawns however a display
// divides it into frames, so a fast monitor shows (and pays for) no more smoke than a 60 Hz one.
TEST_F(GameScreenTest, ParticlesAreSpawnedSixtyTimesASecondAtAnyFrameRate) {
    for (int hz : {30, 60, 75, 100, 144, 240}) {
        GameScreen& screen = Start();
        const float dt = 1.0f / float(hz);
        int spawns = 0, most = 0;
        for (int frame = 0; frame < hz * 3; ++frame) {
            const int n = screen.SpawnsDue(dt);
            spawns += n;
            most = std::max(most, n);
        }
        EXPECT_NEAR(spawns, 180, 1) << hz << " Hz";
        EXPECT_EQ(most, (60 + hz - 1) / hz) << hz << " Hz";
    }
    EXPECT_EQ(Start().SpawnsDue(0), 0);
    EXPECT_EQ(Start().SpawnsDue(5.0f), 12);  // a stalled frame catches up a fifth of a second at most
}

TEST_F(GameScreenTest, SolvedWordScores120ForEveryThreeUnitsLeft) {
    struct Case {
        float level;
        int score;
    } cases[] = {{30, 1200}, {31, 1320}};
    for (const Case& c : cases) {
        GameScreen& screen = Start();
        for (char letter : {'B', 'E', 'A', 'R'}) Click(letter);
        ASSERT_EQ(screen.mPlayState, GameScreen::WORD_SOLVED);
        screen.mFuseLevel = c.level;
        const float petTimer = screen.mPet->mPetTimer;
        float seconds = 0;
        while (screen.mPlayState == GameScreen::WORD_SOLVED && seconds < 10) {
            Step(0.01f);
            seconds += 0.01f;
        }
        EXPECT_EQ(screen.mScore, c.score) << c.level;
        EXPECT_EQ(std::atoi(screen.mScoreText->mText), c.score);
        // One step of 3 units every 0.03 s, then a 3 s pause before the next word.
        EXPECT_NEAR(seconds, 3.0f + 0.03f * float(c.score / 120), 0.1f) << c.level;
        // The pet lives on while the fuse is counted (the fixed random source keeps it idle).
        EXPECT_NEAR(screen.mPet->mPetTimer - petTimer, seconds, 0.05f);
        // The next word (the only one again) with a fresh fuse and no marks.
        EXPECT_EQ(screen.mPlayState, GameScreen::PLAYING);
        EXPECT_EQ(screen.mFuseLevel, 100.0f);
        EXPECT_EQ(screen.mMarksUsed, 0);
        EXPECT_FALSE(screen.mUsedMarks[0]->mVisible);
        EXPECT_FALSE(screen.mLetters[0]->mVisible);
        EXPECT_STREQ(screen.mCurrentWord, "BEAR");
    }
}

TEST_F(GameScreenTest, CountingTheFuseThrowsYellowStarsFromItsTip) {
    GameScreen& screen = Start();
    for (char letter : {'B', 'E', 'A', 'R'}) Click(letter);
    screen.mFuseLevel = 6;
    Step(0.031f);
    EXPECT_EQ(CountOf<YellowStarParticle>(), 4);
    EXPECT_EQ(screen.mFuseLevel, 3.0f);
    EXPECT_STREQ(screen.mScoreText->mText, "000120");
}

} // namespace
