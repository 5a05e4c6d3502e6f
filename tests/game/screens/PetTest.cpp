/*
 * Checks the pet's moods by stepping it 0.01 s at a time with the random source fixed. Mood 0 is
 * idle, 1 lying, 2 getting up, 3 walking, 4 looking about, and 5 the way back from looking to
 * lying. Each test builds four sprite sheets and a shadow as HUD objects and hands them to one
 * Pet. It then drives Step and reads back the mood, the shown sheet, frame counters, positions and
 * mirroring. SetUp swaps in the counting generator and TearDown puts the previous one back, so
 * each test starts at value 0 with no draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "framework/graphics/MemoryImage.h"
#include "game/scene/HUDObject.h"
#include "game/core/Helpers.h"
#include "game/screens/Pet.h"
#include "game/scene/SceneList.h"
#include "tests/framework/graphics/GraphicsTestUtil.h"

namespace {

using Vexa::Test::MakeImage;

// At 0.01 s a step, 100 steps make one second, and the step counts below rest on that: 199 steps
// is 1.99 s.
constexpr float kDt = 0.01f;

// The pet's four sheets (cells of 2 x 3 pixels) and its shadow where the game screen puts them,
// with the random generator fixed to one value (0..999) and its calls counted. For RandomInt(0, 300)
// the value 0 gives 0 (carry on), 3 gives 1 and 6 gives 2.
class PetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous source is kept for TearDown. The value and the draw count are static and
        // shared by every test, so they are reset here.
        mOld = SetRandomSource(&Fixed);
        sValue = 0;
        sDraws = 0;
    }
    void TearDown() override { SetRandomSource(mOld); }

    // Every later draw returns this value until it is set again.
    static void SetRandom(int value) { sValue = value; }
    static int Draws() { return sDraws; }

    // All five objects start at x 200, y 480. The shadow's starting place of 235, 555 is that
    // point shifted by +35, +75.
    std::unique_ptr<HUDObject> Sheet(const char* name, Vexa::MemoryImage* image) {
        return std::make_unique<HUDObject>(name, image, 0, 200.0f, 480.0f, 0.0f, 1, 1, 1, 0, 0, 0, 0);
    }
    // Steps until `done` holds; returns the steps taken, or -1 after `limit` steps.
    int StepUntil(const std::function<bool()>& done, int limit = 5000) {
        // Counting starts at 1, so the return includes the step that made `done` true.
        for (int n = 1; n <= limit; ++n) {
            pet.Step(kDt);
            if (done()) return n;
        }
        return -1;
    }
    void StepFor(int steps) {
        for (int n = 0; n < steps; ++n) pet.Step(kDt);
    }
    // Only the four sheets are listed, not the shadow, so loops over them check mirroring on the
    // pet alone.
    std::array<HUDObject*, 4> Sheets() { return {idle.get(), layDown.get(), layLook.get(), walk.get()}; }

    // Each size over the 2 x 3 cell gives the grid: 14 wide / 2 = 7 columns and 21 high / 3 = 7
    // rows.
    std::unique_ptr<Vexa::MemoryImage> idleImage = MakeImage(14, 21, 0xFFFFFFFF);     // 7 x 7
    std::unique_ptr<Vexa::MemoryImage> layDownImage = MakeImage(14, 15, 0xFFFFFFFF);  // 5 x 7
    std::unique_ptr<Vexa::MemoryImage> layLookImage = MakeImage(22, 6, 0xFFFFFFFF);   // 2 x 11
    std::unique_ptr<Vexa::MemoryImage> walkImage = MakeImage(16, 12, 0xFFFFFFFF);     // 4 x 8
    std::unique_ptr<Vexa::MemoryImage> shadowImage = MakeImage(4, 4, 0xFFFFFFFF);
    std::unique_ptr<HUDObject> idle = Sheet("idle1", idleImage.get());
    std::unique_ptr<HUDObject> layDown = Sheet("laydown", layDownImage.get());
    std::unique_ptr<HUDObject> layLook = Sheet("laylook", layLookImage.get());
    std::unique_ptr<HUDObject> walk = Sheet("walk", walkImage.get());
    std::unique_ptr<HUDObject> shadow = Sheet("pShadow", shadowImage.get());
    // Declared last because members are built in declaration order, so the sheets it cuts in its
    // constructor already exist.
    Pet pet{idle.get(), layDown.get(), layLook.get(), walk.get(), shadow.get()};

private:
    // Each call is counted, so a test can prove that the pet drew nothing from the generator.
    static int Fixed() {
        ++sDraws;
        return sValue;
    }
    static inline int sValue = 0;
    static inline int sDraws = 0;
    RandomSource mOld = nullptr;
};

TEST_F(PetTest, StartsIdleWithEverySheetCutIntoItsFirstFrame) {
    struct Case { HUDObject* sprite; int rows, columns, frames, offsetX, offsetY; bool visible; };
    const Case cases[] = {
        {idle.get(), 7, 7, 49, 0, 0, true},
        {layDown.get(), 5, 7, 29, -5, 0, false},
        {layLook.get(), 2, 11, 15, 43, 23, false},
        {walk.get(), 4, 8, 30, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite->mName);
        EXPECT_EQ(c.sprite->mCellRows, c.rows);
        EXPECT_EQ(c.sprite->mCellColumns, c.columns);
        EXPECT_EQ(c.sprite->mFrameCount, c.frames);
        EXPECT_EQ(c.sprite->mOffsetX, c.offsetX);
        EXPECT_EQ(c.sprite->mOffsetY, c.offsetY);
        EXPECT_EQ(c.sprite->mVisible, c.visible);
        EXPECT_EQ(Vexa::Rect(c.sprite->mSrcX, c.sprite->mSrcY, c.sprite->mSrcWidth, c.sprite->mSrcHeight),
                  Vexa::Rect(0, 0, 2, 3));
    }
    EXPECT_EQ(pet.mCurrent, idle.get());
    EXPECT_EQ(pet.mPetMood, 0);
    // 200 + 35 and 480 + 75, the unmirrored shadow offsets also checked by the last test.
    EXPECT_FLOAT_EQ(shadow->mPos.x, 235);
    EXPECT_FLOAT_EQ(shadow->mPos.y, 555);
}

// Over all 1000 generator values, with the timer reset each time, 199 steps never leave idle.
TEST_F(PetTest, IdleKeepsStillForTwoSecondsWhateverTheGeneratorSays) {
    for (int value = 0; value < 1000; ++value) {
        SetRandom(value);
        pet.mPetTimer = 0;
        StepFor(199);  // 1.99 s
        ASSERT_EQ(pet.mPetMood, 0) << value;
        ASSERT_TRUE(idle->mVisible);
    }
    EXPECT_EQ(Draws(), 0);  // nothing is drawn from the generator before its time
    EXPECT_GT(idle->mCurrentFrame, 0.0f);  // the idle sheet plays meanwhile
    SetRandom(3);
    // With 3 drawn, RandomInt(0, 300) gives 1 and the pet lies down within the next 3 steps.
    EXPECT_GT(StepUntil([&] { return pet.mPetMood != 0; }, 3), 0);
    EXPECT_EQ(pet.mPetMood, 1);
}

TEST_F(PetTest, GettingUpTakesHalfAsLongAsLyingDown) {
    SetRandom(3);
    StepUntil([&] { return pet.mPetMood == 1; });
    EXPECT_FALSE(idle->mVisible);
    EXPECT_TRUE(layDown->mVisible);
    EXPECT_EQ(pet.mCurrent, layDown.get());
    EXPECT_FLOAT_EQ(pet.mPetTimer, 0);

    const int lyingDown = StepUntil([&] { return layDown->mCurrentFrame >= 28; });
    EXPECT_EQ(lyingDown, 94);  // 28 frames at 30 a second
    EXPECT_EQ(pet.mPetMood, 1);  // the pet rests 2 s before getting up
    StepUntil([&] { return pet.mPetMood == 2; });
    EXPECT_FLOAT_EQ(pet.mPetTimer, 0);
    EXPECT_EQ(pet.mCurrent, layDown.get());

    const float from = layDown->mCurrentFrame;
    const int gettingUp = StepUntil([&] { return pet.mPetMood != 2; });
    // Getting up runs the frames backwards at 60 a second. From frame 28 that is 28 / 60 / 0.01,
    // about 47 steps, half of the 94 taken to lie down.
    EXPECT_NEAR(gettingUp, from / 60.0f / kDt, 1.0f);  // twice as fast, backwards
    EXPECT_NEAR(gettingUp * 2, lyingDown, 4);
    EXPECT_EQ(pet.mPetMood, 0);
    EXPECT_FLOAT_EQ(layDown->mCurrentFrame, 0);
    EXPECT_FALSE(layDown->mVisible);
    EXPECT_TRUE(idle->mVisible);
    EXPECT_EQ(pet.mCurrent, idle.get());
    EXPECT_FLOAT_EQ(pet.mPetTimer, 0);
}

TEST_F(PetTest, LooksAroundFromTheSideItFacesAndLiesBackAgain) {
    SetRandom(3);
    StepUntil([&] { return pet.mPetMood == 1; });
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        // Both facings are tried, and the offset is spoiled to 7 so the check below shows that
        // entering the look resets it: 43 facing right, 0 mirrored.
        layDown->mMirror = layLook->mMirror = mirrored;
        layLook->mOffsetX = 7;
        // 6 gives 2 from RandomInt(0, 300), which from lying starts the look.
        SetRandom(6);
        ASSERT_GT(StepUntil([&] { return pet.mPetMood != 1; }), 0);
        EXPECT_EQ(pet.mPetMood, 4);
        EXPECT_EQ(layLook->mOffsetX, mirrored ? 0 : 43);
        EXPECT_TRUE(layLook->mVisible);
        EXPECT_FALSE(layDown->mVisible);
        EXPECT_EQ(pet.mCurrent, layLook.get());

        // 1 ends the look with mood 5, which then returns to lying on its own with no further
        // draw.
        SetRandom(3);
        ASSERT_GT(StepUntil([&] { return pet.mPetMood != 4; }), 0);
        EXPECT_EQ(pet.mPetMood, 5);
        ASSERT_GT(StepUntil([&] { return pet.mPetMood != 5; }), 0);
        EXPECT_EQ(pet.mPetMood, 1);
        EXPECT_FLOAT_EQ(layLook->mCurrentFrame, 0);
        EXPECT_FALSE(layLook->mVisible);
        EXPECT_TRUE(layDown->mVisible);
        EXPECT_EQ(pet.mCurrent, layDown.get());
    }
}

TEST_F(PetTest, WalkStopsAtTheEndOfItsCycleWhenAsked) {
    // From idle, a draw of 2 starts the walk; the 0 draws that follow keep it going.
    SetRandom(6);
    StepUntil([&] { return pet.mPetMood == 3; });
    EXPECT_TRUE(walk->mVisible);
    EXPECT_FALSE(idle->mVisible);
    SetRandom(0);
    StepFor(10);
    SetRandom(3);
    pet.Step(kDt);
    EXPECT_TRUE(pet.mStopRequest);
    EXPECT_EQ(pet.mPetMood, 3);  // not before the cycle ends
    SetRandom(0);
    const int rest = StepUntil([&] { return pet.mPetMood != 3; });
    // The walk sheet advances 0.3 frames a step (30 a second). After 11 steps it is at frame 3.3,
    // so the steps left to frame 29 satisfy rest x 0.3 ≈ 29 - 3.3.
    EXPECT_NEAR(rest * 0.3f, 29.0f - 11 * 0.3f, 0.6f);
    EXPECT_FALSE(pet.mStopRequest);
    EXPECT_FALSE(walk->mVisible);
    EXPECT_TRUE(idle->mVisible);
    EXPECT_FLOAT_EQ(idle->mPos.x, walk->mPos.x);
    EXPECT_FLOAT_EQ(layLook->mPos.x, walk->mPos.x);
    EXPECT_FLOAT_EQ(layDown->mPos.x, walk->mPos.x);
    // The pet moves 0.4 pixels a step from x 200 over all 11 + rest walking steps.
    EXPECT_NEAR(walk->mPos.x, 200 + 0.4f * (11 + rest), 0.01f);
    for (HUDObject* sheet : Sheets()) EXPECT_FALSE(sheet->mMirror);  // away from the edges: no turn
}

TEST_F(PetTest, WalkPastTheRightEdgeStopsAtOnceAndTurnsThePetAround) {
    // A depth other than 0 shows that z is carried over to the idle sheet too.
    walk->mPos.z = 4;
    SetRandom(6);
    StepUntil([&] { return pet.mPetMood == 3; });
    SetRandom(0);
    float before = walk->mPos.x;
    // `before` keeps the last x seen while still walking, so it is the place just before the
    // crossing step.
    const int steps = StepUntil([&] {
        if (pet.mPetMood == 3) before = walk->mPos.x;
        return pet.mPetMood != 3 || walk->mPos.x > 430;
    });
    ASSERT_GT(steps, 0);
    EXPECT_LE(before, 430);
    EXPECT_GT(walk->mPos.x, 430);
    EXPECT_EQ(pet.mPetMood, 0);  // in the very step that crossed the edge
    EXPECT_TRUE(idle->mVisible);
    EXPECT_FALSE(walk->mVisible);
    EXPECT_FLOAT_EQ(idle->mPos.x, walk->mPos.x);
    EXPECT_FLOAT_EQ(idle->mPos.z, 4);
    for (HUDObject* sheet : Sheets()) EXPECT_TRUE(sheet->mMirror) << sheet->mName;
    EXPECT_FLOAT_EQ(shadow->mPos.x, idle->mPos.x);  // facing left, the shadow sits right under it

    // The next walk leads left, away from the edge, with no second turn.
    const float edge = walk->mPos.x;
    SetRandom(6);
    StepUntil([&] { return pet.mPetMood == 3; });
    SetRandom(0);
    StepFor(100);
    EXPECT_EQ(pet.mPetMood, 3);
    // The walk now goes left by the same 0.4 pixels a step: 100 steps take it 40 pixels back from
    // the edge.
    EXPECT_NEAR(walk->mPos.x, edge - 0.4f * 100, 0.01f);
    for (HUDObject* sheet : Sheets()) EXPECT_TRUE(sheet->mMirror);
}

TEST_F(PetTest, ShadowFollowsTheShownSheetShiftedByItsFacing) {
    struct Case { bool mirrored; float x, y; };
    // Facing right the shadow sits 35 to the right of the sheet; mirrored it sits at the sheet's
    // own x. Both cases are 75 lower.
    const Case cases[] = {{false, 135, 375}, {true, 100, 375}};
    for (const Case& c : cases) {
        idle->mPos = {100, 300, 0};
        idle->mMirror = c.mirrored;
        pet.Step(kDt);
        EXPECT_FLOAT_EQ(shadow->mPos.x, c.x) << c.mirrored;
        EXPECT_FLOAT_EQ(shadow->mPos.y, c.y) << c.mirrored;
    }
}

} // namespace
