/*
 * Exercises the path layer: case- and separator-insensitive lookup of existing files, atomic file
 * replacement through a per-process temporary, the XDG folder rules and the program's own
 * location. Each PathsTest runs in a fresh folder under /tmp holding Media/TitleScreen/Legal.rc1,
 * whose mixed case lookups must recover. The Xdg tests change environment variables for the whole
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/platform/Paths.h"

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vexa-paths-XXXXXX";
        // mkdtemp replaces the X's in tmpl with a unique name and creates that folder.
        root = mkdtemp(tmpl);
        ASSERT_TRUE(Vexa::MakeDirectories(root + "/Media/TitleScreen"));
        std::ofstream(root + "/Media/TitleScreen/Legal.rc1") << "x";
    }
    void TearDown() override { std::system(("rm -rf " + root).c_str()); }
    std::string root;
};

TEST_F(PathsTest, ResolvesBackslashesAndCaseDifferences) {
    const std::string want = root + "/Media/TitleScreen/Legal.rc1";
    for (const std::string& asked : {root + "/media/titlescreen/legal.rc1", root + "\\MEDIA\\titlescreen\\LEGAL.RC1",
                                     root + "/Media/TitleScreen/Legal.rc1"}) {
        // Each spelling, with backslashes or in any case, resolves to the name as stored on disk.
        EXPECT_EQ(Vexa::ResolvePath(asked), want) << asked;
    }
    EXPECT_TRUE(Vexa::FileExists(root + "\\media\\TITLESCREEN\\legal.rc1"));
}

TEST_F(PathsTest, RelativePathsResolveAgainstTheWorkingFolder) {
    const std::string old = Vexa::GetWorkingDirectory();
    ASSERT_TRUE(Vexa::SetWorkingDirectory(root));
    // A relative path stays relative after resolving, with its true case and forward slashes.
    EXPECT_EQ(Vexa::ResolvePath("media\\titlescreen\\legal.rc1"), "Media/TitleScreen/Legal.rc1");
    // The working folder is process-wide, so it is set back for later tests.
    Vexa::SetWorkingDirectory(old);
}

TEST_F(PathsTest, MissingPathKeepsTheMatchedPrefixAndTheRestAsWritten) {
    // Media matches a real folder and takes its stored case. cached and new.wav do not exist and
    // keep their spelling, with slashes turned forward.
    EXPECT_EQ(Vexa::ResolvePath(root + "\\media\\cached\\new.wav"), root + "/Media/cached/new.wav");
    EXPECT_FALSE(Vexa::FileExists(root + "/media/nothing"));
}

TEST_F(PathsTest, AtomicWriteReplacesWholeFilesAndLeavesNoTemporaries) {
    const std::string path = root + "/data.cfg";
    ASSERT_TRUE(Vexa::WriteFileAtomic(path, "first", 5));
    ASSERT_TRUE(Vexa::WriteFileAtomic(path, "second!", 7));
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "second!");
    // A missing parent folder makes the write fail rather than being created.
    EXPECT_FALSE(Vexa::WriteFileAtomic(root + "/no/such/folder/file", "x", 1));
    // The shell test succeeds only if no name in the folder contains tmp, so neither save left a
    // temporary behind.
    EXPECT_EQ(std::system(("test -z \"$(ls " + root + " | grep tmp)\"").c_str()), 0);
}

// The temporary name leads to /dev/null, which takes the bytes but cannot be flushed: the save
// fails, and the descriptor is closed all the same.
TEST_F(PathsTest, AtomicWriteThatCannotFlushFailsWithoutLeakingItsDescriptor) {
    const std::string path = root + "/data.cfg";
    // The temporary name is the target plus .tmp and this process id.
    ASSERT_EQ(symlink("/dev/null", (path + ".tmp" + std::to_string(getpid())).c_str()), 0);
    const int probe = dup(0);
    ASSERT_GE(probe, 0);
    close(probe);  // the lowest free descriptor: a leaked one would take it
    EXPECT_FALSE(Vexa::WriteFileAtomic(path, "lost", 4));
    const int after = dup(0);
    // Getting the same number back shows the failed save closed what it opened.
    EXPECT_EQ(after, probe);
    close(after);
    // The failed save leaves no target file behind.
    EXPECT_FALSE(Vexa::FileExists(path));
}

TEST_F(PathsTest, AtomicWriteRemovesTemporariesLeftByDeadProcessesOnly) {
    const pid_t dead = fork();
    // The child exits at once and is reaped below, so its id belongs to no running process.
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    waitpid(dead, nullptr, 0);
    // The test's parent process is still running, so its id marks a save in progress.
    const std::string alive = std::to_string(getppid());
    const std::vector<std::string> names = {
        "data.cfg.tmp" + std::to_string(dead),  // a save killed before its rename: removed
        "data.cfg.tmp" + alive,                  // a save still running elsewhere: kept
        "other.cfg.tmp" + std::to_string(dead),  // another file's: kept
        "data.cfg.tmpnotes",                     // not a temporary of ours: kept
    };
    for (const std::string& name : names) std::ofstream(root + "/" + name) << "partial";
    ASSERT_TRUE(Vexa::WriteFileAtomic(root + "/data.cfg", "whole", 5));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Vexa::FileExists(root + "/" + names[i]), i != 0) << names[i];
}

TEST(XdgTest, FoldersFollowTheEnvironmentAndIgnoreRelativeValues) {
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Vexa::XdgDataHome(), "/srv/data");
    setenv("XDG_DATA_HOME", "relative/path", 1);
    setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is ignored and the folder falls back to HOME/.local/share.
    EXPECT_EQ(Vexa::XdgDataHome(), "/home/player/.local/share");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Vexa::XdgConfigHome(), "/home/player/.config");
    unsetenv("XDG_DATA_HOME");
}

TEST(XdgTest, StateAndCacheFoldersAreTheApplicationKeyBelowTheirHomesAndAreCreated) {
    char tmpl[] = "/tmp/zomlix-state-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string home = tmpl;
    setenv("XDG_STATE_HOME", home.c_str(), 1);
    // Backslashes in the key become folder levels below the state home.
    Vexa::SetStateFolderKey("Quillmoth\\Zomlix");
    EXPECT_EQ(Vexa::StateFolder(), home + "/Quillmoth/Zomlix");
    struct stat st;
    // StateFolder has also created the folder.
    EXPECT_TRUE(::stat((home + "/Quillmoth/Zomlix").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    // A key that would leave the state home is refused and the last good one kept.
    Vexa::SetStateFolderKey("..\\..\\etc");
    EXPECT_EQ(Vexa::StateFolder(), home + "/Quillmoth/Zomlix");
    // Caches sit below their own home with the same key.
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    EXPECT_EQ(Vexa::CacheFolder(), home + "/cache/Quillmoth/Zomlix");
    EXPECT_TRUE(::stat((home + "/cache/Quillmoth/Zomlix").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Vexa::XdgStateHome(), "/home/player/.local/state");
    // With both variables unset, the homes follow HOME.
    EXPECT_EQ(Vexa::XdgCacheHome(), "/home/player/.cache");
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningExecutable) {
    std::string folder = Vexa::ProgramFolder();
    std::string path = Vexa::ProgramPath();
    ASSERT_FALSE(folder.empty());
    // ProgramPath must begin with ProgramFolder followed by a slash.
    EXPECT_EQ(path.substr(0, folder.size() + 1), folder + "/");
}

} // namespace
