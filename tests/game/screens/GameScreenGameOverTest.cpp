/*
 * Drives the play screen to its end. A burnt-out fuse runs through the explosion and the later
 * states to a single wipe back to the title. The quit button makes one wipe however often it is
 * released. A word list with no playable word reports an error, shuts down and stays in NO_WORD,
 * and a fifteen-letter word fills every tile slot.
 */
#include <map>
#include <string>

#include "game/scene/FontObject.h"
#include "tests/game/screens/GameScreenFixture.h"

namespace {

TEST_F(GameScreenTest, BurntOutFuseRunsTheGameOverSequenceToOneWipe) {
    GameScreen& screen = Start();
    screen.mScore = 1234;
    // The fuse is almost out and heads below zero, so the first step burns it out.
    screen.mFuseLevel = 0.001f;
    screen.mFuseTarget = -5;
    Step(0.01f);
    ASSERT_EQ(screen.mPlayState, GameScreen::EXPLOSION);
    EXPECT_EQ(Sounds().back(), 3);
    EXPECT_TRUE(screen.mGameOverBkg->mVisible);
    EXPECT_TRUE(screen.mPoorTavvi->mVisible);

    // The pet is stepped while the word is played, and stays as it is once the bomb went off.
    ASSERT_NE(screen.mPet, nullptr);
    // The pet got the one step that ran before the explosion, and its idle animation has moved
    // past frame zero.
    EXPECT_FLOAT_EQ(screen.mPet->mPetTimer, 0.01f);
    const float petFrame = screen.mPetIdle->mCurrentFrame;
    EXPECT_GT(petFrame, 0.0f);

    // Seconds spent in each state until the wipe back to the title is made.
    std::map<int, float> entered{{GameScreen::EXPLOSION, 0}};
    const size_t sounds = Sounds().size();
    float t = 0;
    int state = screen.mPlayState;
    // The 40 s bound ends the loop if LEAVING is never reached.
    while (screen.mPlayState != GameScreen::LEAVING && t < 40) {
        // Frames run with the registry locked; the screen leaves it so.
        mMedia->mRegistry->locked = true;
        Step(0.01f);
        EXPECT_TRUE(mMedia->mRegistry->locked);
        mMedia->mRegistry->locked = false;
        t += 0.01f;
        if (screen.mPlayState != state) {
            state = screen.mPlayState;
            entered[state] = t;
        }
        if (state == GameScreen::WAIT) Click('C');  // the grid no longer answers
    }
    // Expected time spent in each state from EXPLOSION to HOLD, measured as the next state's entry
    // time minus the state's own. The states follow one another by value, so EXPLOSION lasts about
    // 1.54 s before EXPLOSION + 1 begins.
    const float expected[] = {1.54f, 2, 3, 2, 2, 2, 2, 2, 5};
    for (int s = GameScreen::EXPLOSION; s <= GameScreen::HOLD; ++s) {
        ASSERT_TRUE(entered.count(s + 1)) << s;
        EXPECT_NEAR(entered[s + 1] - entered[s], expected[s - GameScreen::EXPLOSION], 0.05f) << "state " << s;
    }
    EXPECT_EQ(Sounds().size(), sounds);
    EXPECT_FLOAT_EQ(screen.mPet->mPetTimer, 0.01f);
    EXPECT_EQ(screen.mPetIdle->mCurrentFrame, petFrame);

    // Everything of the sequence is on show, fully faded in.
    EXPECT_EQ(screen.mBetterDays->mAlpha, 1.0f);
    EXPECT_EQ(screen.mBlack->mAlpha, 1.0f);
    EXPECT_EQ(screen.mGameOverText->mAlpha, 1.0f);
    for (FontObject* text : {screen.mMissedWordText, screen.mFinalScoreText}) {
        EXPECT_TRUE(text->mVisible);
        EXPECT_EQ(text->mAlpha, 1.0f);
    }
    EXPECT_STREQ(screen.mMissedWordText->mText, "BEAR");
    EXPECT_STREQ(screen.mFinalScoreText->mText, "1234");
    EXPECT_LT(screen.mGameOverBkg->mPos.y, 300.0f);

    // One wipe, one request for the title, however long the screen is left running.
    EXPECT_EQ(CountNamed("Wipe"), 1);
    int requests = 0;
    for (int i = 0; i < 300; ++i) {
        Step(0.01f);
        if (PendingScreen == SCREEN_TITLE) {
            ++requests;
            PendingScreen = SCREEN_NONE;
        }
    }
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(CountNamed("Wipe"), 0);
}

TEST_F(GameScreenTest, QuitButtonWipesToTheTitleOnce) {
    GameScreen& screen = Start();
    // An id that is not the quit button does nothing.
    screen.OnButtonReleased(7);
    EXPECT_EQ(CountNamed("Wipe"), 0);
    screen.OnButtonReleased(GameScreen::kQuitButtonId);
    // A second release while the wipe runs adds no second wipe.
    screen.OnButtonReleased(GameScreen::kQuitButtonId);
    EXPECT_EQ(CountNamed("Wipe"), 1);
    int requests = 0;
    for (int i = 0; i < 300; ++i) {
        Step(0.01f);
        if (PendingScreen != SCREEN_NONE) {
            EXPECT_EQ(PendingScreen, SCREEN_TITLE);
            ++requests;
            PendingScreen = SCREEN_NONE;
        }
    }
    EXPECT_EQ(requests, 1);
}

TEST_F(GameScreenTest, NoPlayableWordShowsAnErrorAndEnds) {
    // The lists tried are an empty one, one whose only word follows a line holding just a dash,
    // and one with a sixteen-letter word, a line without a definition and a word containing a
    // digit.
    for (const char* words : {"", "-\nCAT after the end\n", "ABCDEFGHIJKLMNOP sixteen letters\nNOSPACE\nC3PO robot\n"}) {
        UseWords(words);
        GameScreen& screen = Start();
        ASSERT_EQ(mMedia->mApp.mErrors.size(), 1u) << words;
        EXPECT_NE(mMedia->mApp.mErrors[0].find("word list"), std::string::npos);
        EXPECT_EQ(mMedia->mApp.mShutdowns, 1);
        EXPECT_EQ(screen.mPlayState, GameScreen::NO_WORD);
        for (int i = 0; i < 200; ++i) Step(0.01f);
        EXPECT_EQ(screen.mPlayState, GameScreen::NO_WORD);
        for (int i = 0; i < GameScreen::kSlots; ++i) EXPECT_FALSE(screen.mTiles[i]->mVisible);
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(GameScreenTest, FifteenLetterWordFillsEveryTile) {
    UseWords("ABCDEFGHIJKLMNO first fifteen\n");
    GameScreen& screen = Start();
    EXPECT_EQ(screen.mWordLength, 15);
    for (int step = 0; step < 300; ++step) Step();
    for (int i = 0; i < GameScreen::kSlots; ++i) {
        EXPECT_TRUE(screen.mTiles[i]->mVisible) << i;
        // Tile i sits 60 pixels to the right of tile i - 1; the middle one, i = 7, is at 370 + 25
        // = 395.
        EXPECT_EQ(screen.mLetters[i]->mPos.x, float(370 - 7 * 60 + 60 * i + 25)) << i;
    }
}

} // namespace
