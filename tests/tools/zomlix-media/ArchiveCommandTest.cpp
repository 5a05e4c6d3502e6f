/*
 * Tests the "pack", "list" and "extract" commands, which turn a media folder into a .vur archive,
 * print its entries and write them back out. Each test works in its own temporary folder created
 * by mkdtemp. TearDown empties the global ArchiveIndex and closes the archive, because one test
 * fills that index directly and writes it with WriteArchiveFile. Without this, entries would carry
 * over into the next test. Run clears the captured streams and returns the dispatcher's exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/platform/Paths.h"
#include "game/resources/MediaArchive.h"
#include "tools/zomlix-media/MediaCommands.h"

namespace {

class ArchiveCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zomlix-media-archive-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so tmpl must be a writable array and not a string
        // literal.
        root = mkdtemp(tmpl);
    }
    void TearDown() override {
        ArchiveIndex().DeleteAll();
        CloseArchive();
        std::system(("rm -rf " + root).c_str());
    }
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return ZomlixMedia::RunMediaCommand(args, out, err);
    }
    void Write(const std::string& rel, const std::string& text) {
        // Creates the parent folders first, because the ofstream on the next line does not create
        // them.
        Vexa::MakeDirectories(root + "/" + rel.substr(0, rel.find_last_of('/')));
        std::ofstream(root + "/" + rel, std::ios::binary) << text;
    }
    std::string Read(const std::string& rel) {
        std::vector<unsigned char> b;
        Vexa::ReadWholeFile(root + "/" + rel, b);
        return std::string(b.begin(), b.end());
    }
    std::string root;
    std::ostringstream out, err;
};

TEST_F(ArchiveCommandTest, PackListAndExtractRoundTrip) {
    Write("media/audio/boom.ogg", "BOOM");
    Write("media/level1/wordlist.fb", "words");
    Write("media/global/x.txt", "first");
    Write("media/level1/x.txt", "second");
    // This hidden dot-file is left out of the archive, so only the other four files are packed.
    Write("media/.cache", "skip me");
    ASSERT_EQ(Run({"pack", root + "/media", root + "/media.vur"}), ZomlixMedia::kExitOk) << err.str();
    EXPECT_NE(out.str().find("packed 4 files"), std::string::npos);

    ASSERT_EQ(Run({"list", root + "/media.vur"}), ZomlixMedia::kExitOk) << err.str();
    // Listed names are upper-cased and stripped of their folders, followed by a tab and the size
    // in bytes ("BOOM" is 4 bytes).
    EXPECT_NE(out.str().find("BOOM.OGG\t4\t"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("WORDLIST.FB\t5\t"), std::string::npos);
    EXPECT_NE(out.str().find("4 entries"), std::string::npos);

    ASSERT_EQ(Run({"extract", root + "/media.vur", root + "/out"}), ZomlixMedia::kExitOk) << err.str();
    EXPECT_EQ(Read("out/BOOM.OGG"), "BOOM");
    EXPECT_EQ(Read("out/WORDLIST.FB"), "words");
    // The two x.txt files flatten to the same name, so one of them is extracted with ".2" added.
    // Which one gets the suffix is not fixed, so both orders are accepted.
    const std::string a = Read("out/X.TXT"), b = Read("out/X.TXT.2");
    EXPECT_TRUE((a == "first" && b == "second") || (a == "second" && b == "first"));
}

TEST_F(ArchiveCommandTest, ExtractKeepsEveryEntryInsideTheTargetFolder) {
    // Entry names containing ".." are put straight into the index, since pack would never produce
    // them from a real folder.
    ArchiveIndex().AddTail(new ArchiveItems("../escape", 1, 0, reinterpret_cast<const unsigned char*>("x")));
    ArchiveIndex().AddTail(new ArchiveItems("..", 1, 0, reinterpret_cast<const unsigned char*>("y")));
    ASSERT_TRUE(WriteArchiveFile(root + "/bad.vur"));
    ASSERT_EQ(Run({"extract", root + "/bad.vur", root + "/out"}), ZomlixMedia::kExitOk) << err.str();
    // ESCAPE would land directly under root, one level above out, if "../escape" were followed as
    // a path.
    EXPECT_FALSE(Vexa::FileExists(root + "/ESCAPE"));
    // The slash became an underscore and the name was upper-cased, so the file stays inside out.
    EXPECT_EQ(Read("out/.._ESCAPE"), "x");
    EXPECT_EQ(Read("out/_.."), "y");
}

TEST_F(ArchiveCommandTest, MistakesGiveUsageOrClearErrors) {
    EXPECT_EQ(Run({"pack", root + "/nothing", root + "/m.vur"}), ZomlixMedia::kExitFailed);
    EXPECT_NE(err.str().find("cannot read the folder"), std::string::npos);
    // "list" with no archive path is a usage mistake, while a path that does not exist is a
    // failure.
    EXPECT_EQ(Run({"list"}), ZomlixMedia::kExitUsage);
    EXPECT_EQ(Run({"list", root + "/none.vur"}), ZomlixMedia::kExitFailed);
    EXPECT_EQ(Run({"extract", root + "/none.vur", root + "/o"}), ZomlixMedia::kExitFailed);
}

} // namespace
