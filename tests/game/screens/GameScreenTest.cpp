#include <algorithm>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"
#include "game/scene/FontObject.h"
#include "tests/game/screens/GameScreenFixture.h"

namespace {

// The screen's objects in creation order, as "name layer".
std::vector<std::string> CreationOrder() {
    std::vector<BaseObject*> objects;
    for (BaseObject* o = TheSceneList().mObjects.Head(); o; o = o->Next()) objects.push_back(o);
    std::sort(objects.begin(), objects.end(), [](BaseObject* a, BaseObject* b) { return a->mSerial < b->mSerial; });
    std::vector<std::string> out;
    for (BaseObject* o : objects) out.push_back(std::string(o->mName) + " " + std::to_string(o->mLayer));
    return out;
}

TEST_F(GameScreenTest, CreatesEveryPieceInOrderOnItsLayer) {
    GameScreen& screen = Start();
    std::vector<std::string> order = CreationOrder();
    const std::vector<std::string> first = {
        "backdrop 0",      "backdrop 0",     "backdrop 0",        "pShadow 0",      "idle1 0",
        "laydown 0",       "laylook 0",      "walk 0",            "pGameOverBkg 50", "pPoorTavvi 51",
        "pBetterDay 51",   "pGameOverText 56", "pBlack 55",       "pTheWordWas 55", "pYourScoreWas 55",
        "scorefont 5",     "scorebkg 0",     "scorefont 5",       "scorefont2 55",  "pFont3 55",
    };
    ASSERT_GT(order.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + first.size()), first);
    size_t at = first.size();
    for (int i = 0; i < GameScreen::kSlots; ++i, at += 2) {
        EXPECT_EQ(order[at], "blanks 0");
        EXPECT_EQ(order[at + 1], "font3 10");
    }
    for (int i = 0; i < GameScreen::kMarks; ++i) EXPECT_EQ(order[at++], "pBlankOut 1");
    const size_t fuse = order.size() - at;
    EXPECT_EQ(int(fuse), screen.mFuseCount);
    EXPECT_EQ(std::count(order.begin() + at, order.end(), "fuse 1"), long(fuse));

    // Only the idle sheet of the pet shows; the game-over pictures wait hidden and centred.
    EXPECT_TRUE(screen.mPetIdle->mVisible);
    EXPECT_FALSE(screen.mPetLayDown->mVisible || screen.mPetLayLook->mVisible || screen.mPetWalk->mVisible);
    EXPECT_FLOAT_EQ(screen.mPetShadow->mAlpha, 0.7f);
    for (HUDObject* p : {screen.mGameOverBkg, screen.mPoorTavvi, screen.mBetterDays, screen.mGameOverText,
                         screen.mBlack, screen.mTheWordWas, screen.mYourScoreWas}) {
        EXPECT_FALSE(p->mVisible) << p->mName;
        EXPECT_EQ(p->mAnchor.x, 0.0f) << p->mName;
    }
    EXPECT_EQ(screen.mBlack->mScale.x, 100.0f);
    EXPECT_STREQ(screen.mScoreText->mText, "000000");
    EXPECT_EQ(screen.mScoreText->mJustify, FontObject::JUSTIFY_RIGHT);
    ASSERT_NE(screen.mQuitButton, nullptr);
    EXPECT_EQ(screen.mQuitButton->mX, 690);
    EXPECT_EQ(screen.mQuitButton->mY, 555);
    EXPECT_EQ(screen.mPlayState, GameScreen::PLAYING);
}

TEST_F(GameScreenTest, FourLetterWordTilesLettersAndClue) {
    GameScreen& screen = Start();
    EXPECT_STREQ(screen.mCurrentWord, "BEAR");
    EXPECT_EQ(screen.mWordLength, 4);
    EXPECT_STREQ(screen.mMissedWordText->mText, "BEAR");
    EXPECT_STREQ(screen.mClueText->mText, "Big furry animal");
    EXPECT_EQ(screen.mClueText->mPos.x, 400 - 160 / 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen.mTiles[i]->mPos.x, float(370 - 120 + 60 * i - 375)) << i;
        EXPECT_EQ(screen.mTiles[i]->mPos.y, -70.0f);
        EXPECT_EQ(screen.mLetters[i]->mPos.x, float(275 + 60 * i)) << i;
        EXPECT_EQ(screen.mLetters[i]->mPos.y, 255.0f);
        EXPECT_EQ(screen.mLetters[i]->mJustify, FontObject::JUSTIFY_CENTER);
        EXPECT_EQ(screen.mLetters[i]->mText, std::string(1, "BEAR"[i]));
        EXPECT_FALSE(screen.mLetters[i]->mVisible);
    }
    for (int i = 4; i < GameScreen::kSlots; ++i) EXPECT_FALSE(screen.mTiles[i]->mVisible || screen.mLetters[i]->mVisible);

    // The tiles fly in one after the other: their delays of 0.3 s each run at the animation's
    // double speed.
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += screen.mTiles[i]->mVisible;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    for (int step = 0; step < 20; ++step) Step();
    EXPECT_EQ(shown(), 1);
    for (int step = 0; step < 15; ++step) Step();
    EXPECT_EQ(shown(), 2);
    for (int step = 0; step < 35; ++step) Step();
    EXPECT_EQ(shown(), 4);
}

TEST_F(GameScreenTest, ClickingLettersRevealsMarksAndCosts) {
    GameScreen& screen = Start();
    const float target = screen.mFuseTarget;

    // The empty last cell: no border, no mark, no cost.
    Click('[');
    EXPECT_FALSE(screen.mBorder->mVisible);
    EXPECT_EQ(screen.mMarksUsed, 0);
    EXPECT_TRUE(Sounds().empty());

    // Pressed outside the grid, then moved onto E with the button held: E is chosen.
    PointAt(600, 100, true);
    Step(0);
    PointAtLetter('E', true);
    Step(0);
    EXPECT_TRUE(screen.mLetters[1]->mVisible);
    EXPECT_FALSE(screen.mTiles[1]->mVisible);
    EXPECT_EQ(Sounds(), std::vector<int>{2});
    EXPECT_EQ(CountNamed("StarParticle"), 20);
    // The hearts are tinted warm: red leads, and green and blue stay in between.
    int hearts = 0;
    for (BaseObject* o = TheSceneList().mObjects.Head(); o; o = o->Next()) {
        auto* heart = dynamic_cast<HUDObject*>(o);
        if (!heart || std::string(o->mName) != "HeartsParticle") continue;
        ++hearts;
        EXPECT_GE(heart->mRed, 0.85f);
        EXPECT_GT(heart->mRed, heart->mGreen);
        EXPECT_GT(heart->mRed, heart->mBlue);
        EXPECT_TRUE(heart->mGreen >= 0.25f && heart->mGreen <= 0.8f && heart->mBlue >= 0.3f && heart->mBlue <= 0.75f);
    }
    EXPECT_EQ(hearts, 20);
    EXPECT_EQ(screen.mMarksUsed, 1);
    EXPECT_TRUE(screen.mUsedMarks[0]->mVisible);
    EXPECT_EQ(screen.mUsedMarks[0]->mPos.x, 20 - 3 + 30 * 4.0f);
    EXPECT_EQ(screen.mUsedMarks[0]->mPos.y, 350 - 6.0f);

    // Held on and moved to another letter: still the one click.
    PointAtLetter('R', true);
    Step(0);
    EXPECT_FALSE(screen.mLetters[3]->mVisible);
    EXPECT_EQ(screen.mMarksUsed, 1);

    // Released off the grid: the next press counts all the same. E again reveals nothing.
    PointAt(600, 100, false);
    Step(0);
    PointAt(600, 100, true);
    Step(0);
    PointAtLetter('E', true);
    Step(0);
    EXPECT_EQ(Sounds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(screen.mFuseTarget, target - 10);
    EXPECT_EQ(screen.mMarksUsed, 2);

    Click('B');
    Click('A');
    EXPECT_EQ(screen.mPlayState, GameScreen::PLAYING);
    Click('R');
    EXPECT_EQ(screen.mPlayState, GameScreen::WORD_SOLVED);
    EXPECT_FALSE(screen.mBorder->mVisible);
    EXPECT_EQ(Sounds(), (std::vector<int>{2, 1, 2, 2, 2}));

    // The letters were chosen before their tiles flew in: the tiles stay away.
    for (int i = 0; i < 100; ++i) Step();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(screen.mTiles[i]->mVisible) << i;
}

TEST_F(GameScreenTest, QuickTapsBetweenTwoUpdatesEachPickTheirLetter) {
    GameScreen& screen = Start();
    const float target = screen.mFuseTarget;
    // Three taps in one update: E and B reveal, Z costs; the empty cell and a tap off the grid do
    // nothing. Every mark sits over the cell that was tapped, not where the pointer ended.
    Tap('E');
    Tap('[');
    PointAt(600, 100, true);
    TheSceneList().SetButtonByClickCode(1, true);
    TheSceneList().SetButtonByClickCode(1, false);
    Tap('B');
    Tap('Z');
    PointAtLetter('R', false);
    StepWithInput();
    EXPECT_TRUE(screen.mLetters[0]->mVisible && screen.mLetters[1]->mVisible);
    EXPECT_FALSE(screen.mLetters[3]->mVisible);
    EXPECT_EQ(Sounds(), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(screen.mFuseTarget, target - 0.01f - 10);
    ASSERT_EQ(screen.mMarksUsed, 3);
    const float cornerX[] = {17 + 30 * 4, 17 + 30 * 1, 17 + 30 * 7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screen.mUsedMarks[i]->mPos.x, cornerX[i]) << i;
        EXPECT_EQ(screen.mUsedMarks[i]->mPos.y, i == 2 ? 344 + 58 : 344) << i;
    }
    // The taps are forgotten after that update; the button is up, so the next press counts.
    StepWithInput();
    EXPECT_EQ(screen.mMarksUsed, 3);
    // A tap whose button is still held when the update comes is one click, not two.
    PointAtLetter('A', true);
    TheSceneList().SetButtonByClickCode(1, true);
    StepWithInput();
    StepWithInput();
    EXPECT_EQ(screen.mMarksUsed, 4);
    // Taps after the last letter of the word are not played into the solved word.
    Tap('R');
    Tap('X');
    StepWithInput();
    EXPECT_EQ(screen.mPlayState, GameScreen::WORD_SOLVED);
    EXPECT_EQ(screen.mMarksUsed, 5);
}

TEST_F(GameScreenTest, TypedLettersPlayLikeClicksOnTheirCells) {
    GameScreen& screen = Start();
    const float target = screen.mFuseTarget;
    // Either case; other characters are ignored; a wrong and a repeated letter cost alike.
    const int typed[] = {'b', '7', 'Q', 27, ' ', 'b'};
    for (int ch : typed) TheSceneList().AddTypedChar(ch);
    StepWithInput();
    EXPECT_TRUE(screen.mLetters[0]->mVisible);
    EXPECT_EQ(Sounds(), (std::vector<int>{2, 1, 1}));
    EXPECT_FLOAT_EQ(screen.mFuseTarget, target - 0.01f - 20);
    ASSERT_EQ(screen.mMarksUsed, 3);
    EXPECT_EQ(screen.mUsedMarks[1]->mPos.x, 17 + 30 * 7);  // Q: row 1, column 7
    EXPECT_EQ(screen.mUsedMarks[1]->mPos.y, 344 + 29);
    EXPECT_EQ(CountNamed("StarParticle"), 20);
    for (int ch : {'e', 'a', 'r', 'z'}) TheSceneList().AddTypedChar(ch);
    StepWithInput();
    EXPECT_EQ(screen.mPlayState, GameScreen::WORD_SOLVED);
    EXPECT_EQ(screen.mMarksUsed, 6);  // the Z after the last letter was not played
    EXPECT_EQ(Sounds(), (std::vector<int>{2, 1, 1, 2, 2, 2}));
}

TEST_F(GameScreenTest, EveryCellIsThirtyPixelsWideAndFramedOnItsCentre) {
    GameScreen& screen = Start();
    // Both edges of A's, B's and I's cells, and of the last row; the frame is drawn centred on
    // the cell the pointer is over (the fixture's frame picture is 26 x 32).
    struct Case {
        int x, y;
        char letter;  // 0: no letter
    } cases[] = {{9, 360, 0},   {10, 360, 'A'}, {39, 360, 'A'},  {40, 360, 'B'}, {69, 378, 'B'},
                 {250, 400, 'R'}, {279, 360, 'I'}, {280, 360, 0}, {10, 408, 'S'}, {249, 436, 'Z'}};
    for (const Case& c : cases) {
        PointAt(c.x, c.y, false);
        Step(0);
        ASSERT_EQ(screen.mBorder->mVisible, c.letter != 0) << c.x << "," << c.y;
        if (!c.letter) continue;
        const int cell = c.letter - 'A';
        const float centreX = 20 + 30 * (cell % 9) + 5, centreY = 350 + 29 * (cell / 9) + 14.5f;
        EXPECT_EQ(screen.mBorder->mPos.x + screen.mBorder->mOffsetX + 13, centreX) << c.letter;
        EXPECT_NEAR(screen.mBorder->mPos.y + screen.mBorder->mOffsetY + 16, centreY, 0.5f) << c.letter;
    }
}

TEST_F(GameScreenTest, WrongLettersLowerTheTargetButNotBelowHalf) {
    struct Case {
        float target;
        int wrong;
        float expected;
    } cases[] = {{100, 3, 70}, {3, 1, 0.5f}, {0.2f, 1, 0.5f}};
    for (const Case& c : cases) {
        GameScreen& screen = Start();
        screen.mFuseTarget = c.target;
        for (int i = 0; i < c.wrong; ++i) Click("XYZ"[i]);
        EXPECT_FLOAT_EQ(screen.mFuseTarget, c.expected) << c.target;
    }
}

TEST_F(GameScreenTest, TheTwentySeventhClickMovesTheLastMark) {
    GameScreen& screen = Start();
    const char* wrong = "CDFGHIJKLMNOPQSTUVWXYZ";
    for (int i = 0; i < 26; ++i) Click(wrong[i % 22]);
    EXPECT_EQ(screen.mMarksUsed, 25);
    for (HUDObject* mark : screen.mUsedMarks) EXPECT_TRUE(mark->mVisible);
    const float lastX = screen.mUsedMarks[25]->mPos.x;
    const float beforeX = screen.mUsedMarks[24]->mPos.x;
    Click('Z');
    EXPECT_EQ(screen.mMarksUsed, 25);
    EXPECT_NE(screen.mUsedMarks[25]->mPos.x, lastX);
    EXPECT_EQ(screen.mUsedMarks[25]->mPos.x, screen.mBorder->mPos.x);
    EXPECT_EQ(screen.mUsedMarks[24]->mPos.x, beforeX);
    EXPECT_EQ(screen.mPlayState, GameScreen::PLAYING);
}

} // namespace
