// A word list as the play screen reads it (scrambled bytes; the fuzzer works on the plain text),
// shuffled and played from (a long game's worth of words, round the end of a short list).

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/WordList.h"
#include "game/resources/MediaArchive.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(1) << 24) return 0;
    std::vector<unsigned char> scrambled(data, data + size);
    for (unsigned char& c : scrambled) c ^= kDataKey;
    WordList list;
    list.Parse(scrambled.data(), int(scrambled.size()));
    list.Shuffle();
    size_t letters = 0;
    for (int i = 0; i <= list.wordCount && i < 200; ++i)
        if (WordItem* w = list.NextWord()) letters += std::strlen(w->word) + std::strlen(w->clue);
    return letters == size_t(-1);
}
