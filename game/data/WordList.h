#pragma once

#include "game/core/ListElement.h"

// One word to guess with the clue shown above its tiles.
class WordItem : public ListElement<WordItem> {
public:
    WordItem(const char* word, const char* clue);

    char word[101] = {};
    char clue[101] = {};
};

// The words of one game: read from the scrambled list file, shuffled once, then handed out in
// that order over and over. Lines the play screen could not show (no space, a word longer than
// the tile row or with letters the grid lacks) are skipped and reported on the debug output.
class WordList {
public:
    static constexpr int kMaxWordLength = 15;
    static constexpr int kMaxLineLength = 100;

    WordList() = default;
    ~WordList();
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;

    // Reads the named data file through the game's registry and shuffles it into play order.
    void ReadAndShuffle(const char* name = "level1\\wordlist.fb");
    // Parses scrambled bytes (no terminator needed) into WordSource, in file order.
    void Parse(const unsigned char* bytes, int size);
    // Moves every word of WordSource, in random order, to PlayList; restarts at the first word.
    void Shuffle();
    // The next word to play (null when the list is empty); wraps round after the last.
    WordItem* NextWord();

    // No playable word: the game cannot start a round and should say so.
    bool IsEmpty() const { return wordCount == 0; }

    IntrusiveList<WordItem> WordSource;
    IntrusiveList<WordItem> PlayList;
    int wordCount = 0;
    int currentWordIndex = 0;
};
