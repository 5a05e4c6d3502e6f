/*
 * Tests WordList, which reads "WORD clue" lines into WordSource; Shuffle then moves them in random
 * order to PlayList, and NextWord hands them out in a loop. Scramble XORs every byte with a fixed
 * key before Parse sees it. ParseText captures debug output only while Parse runs, so tests can
 * check which lines were reported as rejected. The WordListShuffle fixture installs FixedRandom
 * through SetRandomSource so the shuffle order is predictable, and restores the previous source
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "game/core/Helpers.h"
#include "game/data/WordList.h"
#include "tests/game/resources/RegistryFixture.h"

namespace {

std::vector<unsigned char> Scramble(const std::string& text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    for (unsigned char& c : bytes) c ^= 0x3B;
    return bytes;
}

std::vector<std::string> Words(const IntrusiveList<WordItem>& list) {
    std::vector<std::string> out;
    // Joins word and clue with "|", so a single string comparison also checks where the line was
    // split.
    for (WordItem* w = list.Head(); w; w = w->Next()) out.push_back(std::string(w->word) + "|" + w->clue);
    return out;
}

std::vector<std::string> ParseText(const std::string& text, std::vector<std::string>* trace = nullptr) {
    std::vector<std::string> lines;
    Vexa::SetDebugOutputCapture([&](const std::string& s) { lines.push_back(s); });
    WordList list;
    auto bytes = Scramble(text);
    list.Parse(bytes.data(), static_cast<int>(bytes.size()));
    Vexa::SetDebugOutputCapture(nullptr);
    if (trace) *trace = lines;
    return Words(list.WordSource);
}

int gRandomValue = 0;
// Random source that returns whatever the test last stored in gRandomValue.
int FixedRandom() { return gRandomValue; }

class WordListShuffle : public ::testing::Test {
protected:
    void SetUp() override { mOld = SetRandomSource(&FixedRandom); }
    void TearDown() override { SetRandomSource(mOld); }
    // Holds the source that SetUp replaced, so TearDown can give later tests their normal
    // randomness back.
    RandomSource mOld = nullptr;
};

TEST(WordListParse, ReadsWordsAndCluesWhateverTheLineBreaks) {
    const std::vector<std::string> expected = {"CAT|small animal", "DOG|Loyal Friend"};
    // Three forms of the same list: CRLF lines with a "-" end marker, LF lines with lowercase
    // words and an end marker with no newline, and blank lines of several styles. Words come out
    // upper-cased while clues keep their case, and EMU after the marker is dropped.
    for (const char* text : {"CAT small animal\r\nDOG Loyal Friend\r\n-\r\nEMU after end\r\n",
                             "cat small animal\nDog Loyal Friend\n-end",
                             "\n\r\nCAT small animal\n\n\r\n\r\nDOG Loyal Friend"})
        EXPECT_EQ(ParseText(text), expected) << text;
    // A NUL inside the data ends the list even when bytes follow it.
    EXPECT_EQ(ParseText(std::string("CAT small animal\n\0EMU hidden\n", 29)),
              std::vector<std::string>{"CAT|small animal"});
}

TEST(WordListParse, CutsLongLinesAndKeepsOnlyTheFirstSpaceAsSeparator) {
    std::string clue(200, 'x');
    auto words = ParseText("OWL " + clue + "\nBAT night  flier\n");
    ASSERT_EQ(words.size(), 2u);
    // 96 characters of the 200-character clue survive, which with the four characters of "OWL "
    // makes 100.
    EXPECT_EQ(words[0], "OWL|" + std::string(96, 'x'));
    // Only the first space separates word from clue, so the double space stays inside the clue.
    EXPECT_EQ(words[1], "BAT|night  flier");
}

TEST(WordListParse, SkipsAndReportsLinesTheGameCannotPlay) {
    std::vector<std::string> trace;
    auto words = ParseText("NOSPACE\nCAT small animal\nC4T digit\nDON'T apostrophe\n"
                           "ABCDEFGHIJKLMNOP sixteen\nABCDEFGHIJKLMNO fifteen\n  leading space\n",
                           &trace);
    EXPECT_EQ(words, (std::vector<std::string>{"CAT|small animal", "ABCDEFGHIJKLMNO|fifteen"}));
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_NE(trace[0].find("line 1"), std::string::npos);
    EXPECT_NE(trace[0].find("no space"), std::string::npos);
    EXPECT_NE(trace[1].find("outside A-Z"), std::string::npos);
    EXPECT_NE(trace[3].find("longer than 15"), std::string::npos);
    EXPECT_NE(trace[4].find("line 7"), std::string::npos);
}

TEST_F(WordListShuffle, PlaysAFullPermutationAndWrapsRound) {
    WordList list;
    auto bytes = Scramble("ANT one\nBEE two\nCOW three\n");
    list.Parse(bytes.data(), static_cast<int>(bytes.size()));
    gRandomValue = 999; // always the last remaining word
    list.Shuffle();
    EXPECT_TRUE(list.WordSource.IsEmpty());
    ASSERT_EQ(list.wordCount, 3);
    // Taking the last remaining word each time moves COW first, then BEE, then ANT.
    EXPECT_EQ(Words(list.PlayList), (std::vector<std::string>{"COW|three", "BEE|two", "ANT|one"}));
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) played.push_back(list.NextWord()->word);
    // The fourth call wraps back to the start of the play list.
    EXPECT_EQ(played, (std::vector<std::string>{"COW", "BEE", "ANT", "COW"}));

    // Reading again replaces the list rather than adding to it.
    auto one = Scramble("YAK lone\n");
    list.Parse(one.data(), static_cast<int>(one.size()));
    list.Shuffle();
    // With a single word, every call returns it.
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(list.NextWord()->word, "YAK");
}

TEST(WordListRead, AMissingOrUnplayableFileGivesAnEmptyList) {
    RegistryFixture fixture;
    // RegistryFixture makes its scratch folder the working directory, so "media/level1" is created
    // inside it.
    Vexa::MakeDirectories("media/level1");
    auto bad = Scramble("NOSPACE\n123 digits\n");
    std::ofstream("media/level1/bad.fb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
    auto good = Scramble("CAT small animal\r\n-\r\n");
    std::ofstream("media/level1/wordlist.fb", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));

    Vexa::SetDebugOutputCapture([](const std::string&) {});
    // A missing file and a file whose every line is rejected both leave the list empty, and
    // NextWord then gives null.
    for (const char* name : {"level1\\missing.fb", "level1\\bad.fb"}) {
        WordList list;
        list.ReadAndShuffle(name);
        EXPECT_TRUE(list.IsEmpty()) << name;
        EXPECT_EQ(list.NextWord(), nullptr) << name;
    }
    Vexa::SetDebugOutputCapture(nullptr);
    WordList list;
    // With no name, the default file is read; the CAT that comes back shows it is
    // media/level1/wordlist.fb.
    list.ReadAndShuffle();
    ASSERT_FALSE(list.IsEmpty());
    EXPECT_STREQ(list.NextWord()->word, "CAT");
    EXPECT_STREQ(list.NextWord()->clue, "small animal");
}

} // namespace
