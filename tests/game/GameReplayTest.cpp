#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/app/QueuedMessage.h"
#include "framework/demo/Demo.h"
#include "framework/platform/Clock.h"
#include "framework/platform/Paths.h"
#include "game/GameApp.h"
#include "game/data/PlayerData.h"
#include "game/scene/SceneList.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

// The game as it runs, with what it does written down: every sound with its update count, and
// the update and screen hash at which the run ended.
class LoggingGame : public GameApp {
public:
    LoggingGame() {
        mSingleInstanceEnabled = false;
        mAutoStartLoadingThread = true;
    }
    void PlaySoundById(int id) override {
        mLog.push_back(std::to_string(mUpdateCount) + " sound " + std::to_string(id));
        GameApp::PlaySoundById(id);
    }
    // Drawing changes nothing a replay must match (the end hash draws afresh): skip it, for speed.
    bool DrawIfNeeded() override {
        mHasPendingDraw = false;
        return false;
    }
    void OnShutdownBegin() override {
        mLog.push_back(std::to_string(mUpdateCount) + " end, screen " + std::to_string(GetDemo()->ScreenHash()));
    }
    std::vector<std::string> mLog;
};

struct Input {
    uint32_t atMs;
    unsigned message;
    int x, y;
};

// A letter's cell on the play screen's grid.
std::pair<int, int> Cell(char letter) {
    const int i = letter - 'A';
    return {25 + 30 * (i % 9), 364 + 29 * (i / 9)};
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the game on the fake clock, feeding the script through the window procedure (as the
// platform's event pump does), until it shuts down.
void RunGame(LoggingGame& game, FakeClock& clock, const std::vector<Input>& script) {
    game.Init();
    ASSERT_FALSE(game.mShuttingDown);
    game.mLastTime = clock.mNow;
    const uint32_t start = clock.mNow;
    size_t next = 0;
    for (int guard = 0; !game.mShuttingDown && guard < 200000; ++guard) {
        while (next < script.size() && clock.mNow - start >= script[next].atMs) {
            const Input& in = script[next++];
            const uint32_t held = in.message == WM_LBUTTONDOWN ? static_cast<uint32_t>(MK_LBUTTON) : 0u;
            game.WindowProc(kMainWindow, in.message, held, MakeLParam(in.x, in.y));
        }
        bool updated = false;
        game.LoopStep(updated);
        clock.Advance(1);
    }
    ASSERT_TRUE(game.mShuttingDown);
}

TEST(GameReplayTest, AReplayedGameMakesTheSameSoundsEndsOnTheSamePictureAndWritesTheSameFile) {
    // The game runs in the program's folder, on the media generated there.
    if (!std::filesystem::is_directory(ProgramFolder() + "/media")) GTEST_SKIP() << "no media folder beside the test program";
    FakeClock clock;
    SetClock(&clock);
    setenv("ZOMLIX_START_SCREEN", "5", 1);
    const std::string demo = ::testing::TempDir() + "/game-replay-" + std::to_string(getpid()) + ".dmo";

    std::vector<Input> script;
    uint32_t t = 3000;  // the tiles have flown in
    for (char letter : std::string("XABCDT")) {
        const auto [x, y] = Cell(letter);
        script.push_back({t, WM_MOUSEMOVE, x, y});
        script.push_back({t + 20, WM_LBUTTONDOWN, x, y});
        script.push_back({t + 120, WM_LBUTTONUP, x, y});
        t += 400;
    }
    script.push_back({t + 2000, WM_CLOSE, 0, 0});

    std::vector<std::string> recorded;
    std::string recordedFile;
    {
        LoggingGame game;
        game.mCommandLineArgs = {"-record", "-demofile=" + demo};
        RunGame(game, clock, script);
        recorded = game.mLog;
    }
    // Particles still flying when the first game ended belong to it (their images went with it).
    TheSceneList().mObjects.DeleteAll();
    recordedFile = ReadAll(PlayerDataPath());
    ASSERT_FALSE(recordedFile.empty());
    int clicks = 0;
    for (const std::string& line : recorded) clicks += line.find("sound 1") != std::string::npos ||
                                                       line.find("sound 2") != std::string::npos;
    ASSERT_GE(clicks, 4) << "the script's clicks did not reach the letters";

    // The file on disk changes in between: the replay must read what the recording read.
    std::ofstream(PlayerDataPath(), std::ios::binary | std::ios::trunc) << "damaged";
    {
        LoggingGame game;
        game.mCommandLineArgs = {"-play", "-demofile=" + demo, "-demofast"};
        clock.Advance(12345);  // another start time: another seed unless the demo's is used
        RunGame(game, clock, {});
        EXPECT_EQ(game.mLog, recorded);
    }
    TheSceneList().mObjects.DeleteAll();
    EXPECT_EQ(ReadAll(PlayerDataPath()), recordedFile);
    unsetenv("ZOMLIX_START_SCREEN");
    std::remove(demo.c_str());
    SetClock(nullptr);
}

} // namespace
