// The scrambled word list: "WORD clue" lines with CR LF endings, closed by a minus-sign line.
#include <sstream>
#include <stdexcept>

#include "tools/mediagen/Generators.h"
#include "tools/mediagen/WordListData.h"

namespace mediagen {
namespace {

// The word is everything before the first space and must be 3 to 12 letters A to Z; "OX Big" fails
// with the space at 2, and "CAT " fails because nothing follows the space.
void checkLine(const std::string& line) {
  const auto space = line.find(' ');
  if (space == std::string::npos || space < 3 || space > 12) throw std::runtime_error("bad word line: " + line);
  for (size_t i = 0; i < space; ++i) {
    if (line[i] < 'A' || line[i] > 'Z') throw std::runtime_error("word must be A-Z: " + line);
  }
  if (line.size() > 100) throw std::runtime_error("word line longer than 100 characters: " + line);
  if (space + 1 >= line.size()) throw std::runtime_error("word without clue: " + line);
}

}  // namespace

void writeWordList(MediaWriter& out) {
  std::istringstream in(kWordListText);
  std::string line;
  std::string text;
  while (std::getline(in, line)) {
    // Blank lines are skipped; any other line that fails checkLine throws and stops the whole
    // list.
    if (line.empty()) continue;
    checkLine(line);
    text += line + "\r\n";
  }
  text += "-- end of the word list\r\n";
  out.write("level1/wordlist.fb", scramble(text));
}

}  // namespace mediagen
