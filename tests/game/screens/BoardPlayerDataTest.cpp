/*
 * Points XDG_DATA_HOME at a fresh temporary folder so that a Board reads and writes the player
 * file there. Destroying the board empties the high score and profile lists, and a second board
 * reads back what the first one wrote.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/platform/Paths.h"
#include "game/screens/Board.h"
#include "game/data/PlayerData.h"

namespace {

TEST(BoardPlayerDataTest, TheBoardReadsAndWritesBackThePlayerFileAndFreesItsLists) {
    char tmpl[] = "/tmp/zomlix-board-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    {
        Board board(nullptr);
        EXPECT_EQ(HiScores.Count(), 10);
        EXPECT_EQ(Profiles.Count(), 5);
        EXPECT_TRUE(Vexa::FileExists(root + "/Quillmoth/Lanternfall.cfg"));
    }
    EXPECT_EQ(HiScores.Count(), 0);
    EXPECT_EQ(Profiles.Count(), 0);
    {
        Board again(nullptr);  // the second start reads what the first wrote: six slots now
        EXPECT_EQ(Profiles.Count(), 6);
    }
    std::system(("rm -rf " + root).c_str());
}

} // namespace
