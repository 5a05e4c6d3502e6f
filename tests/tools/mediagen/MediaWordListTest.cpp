// The scrambled word list, read back with the game's rules.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "MediaFolder.h"

namespace mediatest {
namespace {

struct Entry {
  std::string word, clue;
};

// Lines split at runs of CR/LF, cut to 100 characters, a minus-sign line ends the list.
std::vector<Entry> readList(const std::string& text, std::vector<std::string>* rawLines) {
  std::vector<Entry> out;
  size_t pos = 0;
  while (pos < text.size() && text[pos] != '\0') {
    size_t end = text.find_first_of(std::string("\r\n\0", 3), pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = text.find_first_not_of("\r\n", end);
    if (pos == std::string::npos) pos = text.size();
    if (!line.empty() && line[0] == '-') break;
    if (rawLines) rawLines->push_back(line);
    line = line.substr(0, 100);
    const size_t space = line.find(' ');
    out.push_back({line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)});
  }
  return out;
}

TEST(MediaWordList, HoldsEnoughFairWordsWithinTheLimits) {
  std::vector<std::string> lines;
  const auto list = readList(readUnscrambled(mediaDir() / "level1/wordlist.fb"), &lines);
  EXPECT_GE(list.size(), 300u);
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const Entry& e = list[i];
    EXPECT_LE(lines[i].size(), 100u) << lines[i];
    EXPECT_GE(e.word.size(), 3u) << e.word;
    EXPECT_LE(e.word.size(), 12u) << e.word;
    for (char c : e.word) EXPECT_TRUE(c >= 'A' && c <= 'Z') << e.word;
    EXPECT_GE(e.clue.size(), 8u) << e.word;
    EXPECT_TRUE(seen.insert(e.word).second) << "twice: " << e.word;
    // A fair clue does not give the word away.
    std::string upperClue = " ";
    for (char c : e.clue) upperClue += std::isalpha(static_cast<unsigned char>(c)) ? char(std::toupper(c)) : ' ';
    EXPECT_EQ((upperClue + " ").find(" " + e.word + " "), std::string::npos) << e.word << ": " << e.clue;
  }
}

TEST(MediaWordList, IsScrambledAndEndsWithItsEndMark) {
  const auto raw = readBytes(mediaDir() / "level1/wordlist.fb");
  ASSERT_FALSE(raw.empty());
  EXPECT_FALSE(raw[0] >= 'A' && raw[0] <= 'Z');  // not readable as stored
  const std::string text = readUnscrambled(mediaDir() / "level1/wordlist.fb");
  const size_t mark = text.rfind("\r\n-");
  ASSERT_NE(mark, std::string::npos);
  EXPECT_EQ(text.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace mediatest
