#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ListElement.h"

// The scrambling keys of the game's files: archive entry names use the name key; archive data,
// animation files and the word list use the data key.
constexpr unsigned char kNameKey = 0xC6;
constexpr unsigned char kDataKey = 0x3B;
constexpr int kMaxArchiveName = 100;

// One entry of the media archive index.
class ArchiveItems : public ListElement<ArchiveItems> {
public:
    // Copies at most 100 characters of the name; with contents, keeps them scrambled with the data key.
    ArchiveItems(const char* itemName, int itemSize, int itemOffset, const unsigned char* contents);
    ~ArchiveItems() override;

    char name[kMaxArchiveName + 1] = {};
    int size = 0;
    int offset = 0;
    unsigned char* data = nullptr;
};

// The program-wide archive index (owns its entries) and the archive file kept open beside it.
IntrusiveList<ArchiveItems>& ArchiveIndex();
void CloseArchive();

// Packs every file below <folder>/media into <folder>/media.vur. False when nothing could be written.
bool PackMediaFolderAt(const std::string& folder);
// Packs every file below mediaFolder into archivePath (the index then holds what was packed).
bool PackFolderTo(const std::string& mediaFolder, const std::string& archivePath);
// Writes the entries of the index, as they stand, into an archive file.
bool WriteArchiveFile(const std::string& path);
// Packs the "media" folder of a build tree (or of $ZOMLIX_DATA_DIR) beside it; an installed game's
// media are left alone.
void PackMediaFolder();
// Lists the entries of "media.vur" in the working folder (names upper-cased), in place of what the
// index held; a missing file leaves the index empty, a truncated one keeps the entries read whole.
void ReadArchiveIndex();
void ReadArchiveIndexFrom(const std::string& path);

// Looks an entry up by name without regard to case.
ArchiveItems* FindArchiveItem(const std::string& name);
// Reads and unscrambles an entry of the open archive; false when it cannot be read whole.
bool ReadArchiveItemData(const ArchiveItems& item, std::vector<unsigned char>& out);
