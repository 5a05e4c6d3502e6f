/*
 * Turns a scrambled word file into playable words and hands them out in a shuffled cycle. Parse
 * fills WordSource in file order. Shuffle then moves each item into PlayList in random order, and
 * NextWord walks PlayList by index, wrapping to the start.
 */
#include "game/data/WordList.h"

#include <vector>

#include "framework/InputLimits.h"

#include "game/core/Helpers.h"
#include "game/resources/MediaArchive.h"
#include "game/resources/ResourceRegistry.h"

WordItem::WordItem(const char* wordText, const char* clueText) {
    // Word and clue are each cut to 100 characters.
    BoundedCopy(wordText, word, 100);
    BoundedCopy(clueText, clue, 100);
}

WordList::~WordList() {
    WordSource.DeleteAll();
    PlayList.DeleteAll();
}

namespace {

bool IsLineBreak(unsigned char c) { return c == '\r' || c == '\n'; }

// Empty when the word is playable, otherwise why it is not.
const char* WordProblem(const char* word) {
    int length = StringLength(word);
    if (length == 0)
        return "empty word";
    if (length > WordList::kMaxWordLength)
        return "word longer than 15 letters";
    for (int i = 0; i < length; ++i)
        if (word[i] < 'A' || word[i] > 'Z')
            return "word with a character outside A-Z";
    return nullptr;
}

} // namespace

void WordList::Parse(const unsigned char* bytes, int size) {
    // The list owns its words: a second read must not leak the first one's.
    WordSource.DeleteAll();
    PlayList.DeleteAll();
    wordCount = 0;
    currentWordIndex = 0;
    if (!bytes || size <= 0)
        return;
    // The copy is unscrambled so the caller's bytes stay unchanged.
    std::vector<unsigned char> text(bytes, bytes + size);
    for (unsigned char& c : text)
        c ^= kDataKey;

    int cursor = 0;
    int lineNumber = 0;
    int kept = 0;
    // A zero byte after unscrambling ends the list, as does a line starting with '-' further down.
    while (cursor < size && text[cursor] != 0) {
        int start = cursor;
        while (cursor < size && text[cursor] != 0 && !IsLineBreak(text[cursor]))
            ++cursor;
        int length = cursor - start;
        while (cursor < size && IsLineBreak(text[cursor]))
            ++cursor;
        ++lineNumber;
        // Longer lines are cut to 100 characters before parsing.
        if (length > kMaxLineLength)
            length = kMaxLineLength;
        char line[kMaxLineLength + 1];
        for (int i = 0; i < length; ++i)
            line[i] = static_cast<char>(text[start + i]);
        line[length] = 0;
        if (line[0] == '-')
            break;
        if (length == 0)
            continue; // only a leading line break

        char* space = nullptr;
        for (int i = 0; i < length && !space; ++i)
            if (line[i] == ' ')
                space = line + i;
        if (!space) {
            DebugTrace("Word list line %d skipped: no space between word and clue", lineNumber);
            continue;
        }
        *space = 0;
        // The terminator written at the space limits this to the word; the clue keeps its case.
        UpperCaseAscii(line);
        if (const char* problem = WordProblem(line)) {
            DebugTrace("Word list line %d skipped: %s", lineNumber, problem);
            continue;
        }
        // The count rises before the add, so the word past the limit is never added.
        if (++kept > Vexa::Limits::kMaxWords) {
            DebugTrace("Word list holds more than %d words; the rest are left out", Vexa::Limits::kMaxWords);
            break;
        }
        WordSource.AddTail(new WordItem(line, space + 1));
    }
}

void WordList::Shuffle() {
    for (int n = WordSource.Count(); n > 0; --n)
        PlayList.AddTail(WordSource.GetAt(RandomInt(0, n - 1)));
    wordCount = PlayList.Count();
    currentWordIndex = 0;
    WordSource.DeleteAll();
}

void WordList::ReadAndShuffle(const char* name) {
    // A missing registry or data file passes null, which leaves both lists empty.
    const unsigned char* data = gResourceRegistry ? gResourceRegistry->GetData(name) : nullptr;
    int size = data ? gResourceRegistry->GetDataSize(name) : 0;
    Parse(data, size);
    Shuffle();
    if (IsEmpty())
        DebugTrace("Word list %s holds no playable word", name);
}

WordItem* WordList::NextWord() {
    if (wordCount <= 0)
        return nullptr;
    // GetAt walks from the head, so each call is linear in the index.
    WordItem* item = PlayList.GetAt(currentWordIndex);
    if (++currentWordIndex >= wordCount)
        currentWordIndex = 0;
    return item;
}
