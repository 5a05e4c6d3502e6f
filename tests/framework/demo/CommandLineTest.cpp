/*
 * Tests the command-line handling for demos: taking the text after the program name, splitting it
 * into switch and value pairs, and finding numbered demo files by prefix. A fixture points the
 * state folder at a temporary folder so that -recnum and -playnum act on real files. Death tests
 * check that an unknown switch or -crash ends the run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/demo/CommandLine.h"
#include "framework/demo/Demo.h"
#include "framework/platform/Paths.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(CommandLineTest, ParametersFollowTheProgramName) {
    EXPECT_EQ(CommandLineParameters("zomlix -play"), "-play");
    EXPECT_EQ(CommandLineParameters("\"/opt/my games/zomlix\" -record -x"), "-record -x");
    EXPECT_EQ(CommandLineParameters("\"/opt/my games/zomlix -record"), "");  // never closed
    EXPECT_EQ(CommandLineParameters("zomlix"), "");
    // Only the parts holding a space are quoted, and the quote wraps the whole switch together
    // with its value.
    EXPECT_EQ(JoinCommandLine({"/opt/my games/zomlix", "-demofile=a b.dmo", "-play"}),
              "\"/opt/my games/zomlix\" \"-demofile=a b.dmo\" -play");
}

TEST(CommandLineTest, PairsSplitAtSpacesEqualsAndQuotes) {
    struct Case {
        const char* text;
        Pairs expected;
    } cases[] = {
        {"-play", {{"-play", ""}}},
        {"-recnum=3 -record", {{"-recnum", "3"}, {"-record", ""}}},
        {"-demofile=\"my demo.dmo\" -play", {{"-demofile", "my demo.dmo"}, {"-play", ""}}},
        {"\"-demofile=my demo.dmo\"", {{"-demofile", "my demo.dmo"}}},
        {"-demofile=a=b", {{"-demofile", "ab"}}},  // every "=" is dropped
        {"-play   -record ", {{"-play", ""}, {"-record", ""}}},  // no empty pairs
        {"-bogus=", {{"-bogus", ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLinePairs(c.text), c.expected) << c.text;
}

TEST(CommandLineTest, NumberedFilesAreFoundByPrefixAndNumber) {
    // Only names made of the prefix, a number and .dmo count: the bare prefix, a letter in place
    // of the number, another prefix and a longer extension are all left out, and the numbers come
    // back in ascending order.
    EXPECT_EQ(NumberedDemoFiles({"vexaapp4.dmo", "vexaapp12.dmo", "vexaapp.dmo", "vexaappx.dmo", "other3.dmo",
                                 "vexaapp7.dmo.tmp", "vexaapp5.dmo"},
                                "vexaapp"),
              (std::vector<int>{4, 5, 12}));
}

class NumberedDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = std::filesystem::temp_directory_path() / ("numbered-demo-" + std::to_string(getpid()));
        std::filesystem::remove_all(mFolder);
        // The state folder is derived from XDG_STATE_HOME, so setting it here keeps every demo the
        // tests create or delete inside the folder that TearDown removes.
        setenv("XDG_STATE_HOME", mFolder.c_str(), 1);
        SetStateFolderKey("Test\\Numbered");
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }
    void Touch(int n) { std::ofstream(StateFolder() + "/vexaapp" + std::to_string(n) + ".dmo") << "x"; }
    bool Exists(int n) { return FileExists(StateFolder() + "/vexaapp" + std::to_string(n) + ".dmo"); }
    std::string Path(int n) { return StateFolder() + "/vexaapp" + std::to_string(n) + ".dmo"; }
    std::string mFolder;
};

TEST_F(NumberedDemoTest, RecnumKeepsTheNewestAndRecordsIntoTheNext) {
    TestApp empty;
    // With no numbered files yet, recording starts at number 1.
    empty.SplitCommandLine("-recnum=3");
    EXPECT_EQ(empty.GetDemo()->FilePath(), Path(1));
    EXPECT_TRUE(empty.IsRecordingDemo());

    for (int n : {4, 5, 6}) Touch(n);
    TestApp app;
    app.SplitCommandLine("-recnum=3");
    // With 4, 5 and 6 present and a limit of 3, the oldest is deleted so that the two kept files
    // and the new file 7 make three.
    EXPECT_FALSE(Exists(4));
    EXPECT_TRUE(Exists(5) && Exists(6));
    EXPECT_EQ(app.GetDemo()->FilePath(), Path(7));
}

TEST_F(NumberedDemoTest, PlaynumCountsBackFromTheNewest) {
    for (int n : {4, 5, 6, 7}) Touch(n);
    struct Case {
        const char* line;
        int expected;
    } cases[] = {{"-playnum=2", 6}, {"-playnum=1", 7}, {"-playnum", 7}, {"-playnum=4", 4}};
    for (const Case& c : cases) {
        TestApp app;
        app.SplitCommandLine(c.line);
        EXPECT_EQ(app.GetDemo()->FilePath(), Path(c.expected)) << c.line;
        EXPECT_TRUE(app.IsPlayingDemo());
    }
}

TEST(CommandLineDeathTest, AnUnknownSwitchEndsTheRun) {
    EXPECT_EXIT(
        {
            TestApp app;
            app.SplitCommandLine("-play -bogus");
        },
        ::testing::ExitedWithCode(1), "Invalid Command Line Param: -bogus");
    // -crash must end the process; the empty pattern accepts any output.
    EXPECT_DEATH(
        {
            TestApp app;
            app.SplitCommandLine("-crash");
        },
        "");
}

} // namespace
