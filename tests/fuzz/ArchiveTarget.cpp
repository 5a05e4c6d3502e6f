// A media archive as the game opens it at start-up: the index read, then every entry looked up
// by name and its data read back.

#include <cstdint>
#include <vector>

#include "game/resources/MediaArchive.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ArchiveIndex().DeleteAll();
    ReadArchiveIndexFrom(Fuzz::WriteScratch("media.vur", data, size));
    std::vector<unsigned char> bytes;
    int entries = 0;
    for (ArchiveItems* item = ArchiveIndex().Head(); item && entries < 64; item = item->Next(), ++entries) {
        if (FindArchiveItem(item->name) == nullptr) __builtin_trap();  // an indexed name must be found
        ReadArchiveItemData(*item, bytes);
    }
    CloseArchive();
    ArchiveIndex().DeleteAll();
    return 0;
}
