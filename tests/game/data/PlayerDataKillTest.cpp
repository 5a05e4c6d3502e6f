#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "framework/platform/Paths.h"
#include "game/data/PlayerData.h"

namespace {

// Two complete player files that differ in every field a save writes.
void SetContent(int which) {
    LoadPlayerDataFrom("/nonexistent/zomlix-defaults");  // the defaults
    ExtraValue = which ? 43240 : 7;
    for (int i = 0; i < kLevelValueCount; ++i) LevelValues[i] = which ? 1000 + i : i;
    int n = 0;
    for (PlayerProfileItem* p = Profiles.Head(); p; p = p->Next(), ++n)
        std::snprintf(p->name, sizeof p->name, "%s%d", which ? "Second player with a long name " : "P", n);
}

std::vector<unsigned char> Bytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    Vexa::ReadWholeFile(path, bytes);
    return bytes;
}

} // namespace

// A save interrupted at any moment (power cut, kill) leaves either the old file or the new one,
// never a torn or empty one.
TEST(PlayerDataKillTest, KilledSaveLeavesOldOrNewFile) {
    char tmpl[] = "/tmp/zomlix-kill-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    const std::string path = root + "/Lanternfall.cfg";

    std::vector<unsigned char> contents[2];
    const auto before = std::chrono::steady_clock::now();
    for (int which = 0; which < 2; ++which) {
        SetContent(which);
        ASSERT_TRUE(SavePlayerDataTo(path));
        contents[which] = Bytes(path);
    }
    // The kills are spread over several saves, however long a save takes on this disk.
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - before).count() / 2;
    ASSERT_NE(contents[0], contents[1]);
    ASSERT_NE(contents[0].size(), contents[1].size());

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> pause(0, std::max<long>(3000, 6 * saveMicros));
    int sawFirst = 0, sawSecond = 0;
    for (int round = 0; round < 200; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two contents in turn until it is killed; tells the parent once the first
            // save is done, so a slow start on a busy machine does not eat the random pause.
            close(started[0]);
            for (int i = 0;; ++i) {
                SetContent(i & 1);
                SavePlayerDataTo(path);
                if (i == 0) {
                    const char one = 1;
                    (void)!write(started[1], &one, 1);
                    close(started[1]);
                }
            }
        }
        close(started[1]);
        char got = 0;
        ASSERT_EQ(read(started[0], &got, 1), 1);
        close(started[0]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::vector<unsigned char> now = Bytes(path);
        if (now == contents[0]) ++sawFirst;
        else if (now == contents[1]) ++sawSecond;
        else FAIL() << "round " << round << ": torn file of " << now.size() << " bytes";
    }
    // Both outcomes happen, so the kills really landed among the saves.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    // The next good save clears what the killed ones left behind.
    ASSERT_TRUE(SavePlayerDataTo(path));
    EXPECT_EQ(std::system(("test \"$(ls -A " + root + ")\" = Lanternfall.cfg").c_str()), 0);
    FreePlayerData();
    std::system(("rm -rf " + root).c_str());
}
