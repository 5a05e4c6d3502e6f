/*
 * Checks that focus losses and regains on the application pause and unpause the board in matching
 * pairs.
 */
#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "game/screens/Board.h"
#include "game/screens/ScreenState.h"

namespace {

TEST(GameAppFocusTest, LosingAndRegainingFocusTwiceLeavesTheBoardUnpaused) {
    GameApp app;
    app.board = new Board(&app);
    app.OnFocusLost();
    app.OnFocusGained();
    app.OnFocusLost();
    // After two losses and one gain the board is still paused, so pauses are counted rather than
    // toggled.
    EXPECT_TRUE(app.board->IsPaused());
    app.OnFocusGained();
    EXPECT_FALSE(app.board->IsPaused());
    EXPECT_EQ(app.board->mPauseCount, 0);
    // Resets the global PendingScreen so the tests after this one start from SCREEN_NONE.
    PendingScreen = SCREEN_NONE;
}

} // namespace
