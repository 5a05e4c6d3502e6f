/*
 * Packs a media folder into an archive file and reads it back. Walk fills the global index with
 * scrambled in-memory copies of every file. WriteArchiveFile writes a little-endian count, then
 * for each entry a length byte, the name XORed with kNameKey, a size and the stored data.
 * ReadArchiveIndexFrom instead builds entries holding file offsets and keeps the archive open, so
 * it must run before ReadArchiveItemData can read file-backed entries. Both kinds of entry come
 * back unscrambled through ReadArchiveItemData.
 */
#include "game/resources/MediaArchive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/platform/Paths.h"
#include "game/core/Helpers.h"
#include "game/resources/MediaLocation.h"

namespace {

IntrusiveList<ArchiveItems> gIndex;
std::FILE* gArchiveFile = nullptr;

// The index owns its entries for the whole run.
struct IndexOwner {
    // At exit, every index entry is deleted and the archive file closed.
    ~IndexOwner() {
        gIndex.DeleteAll();
        CloseArchive();
    }
} gIndexOwner;

void Walk(const std::string& folder) {
    std::vector<Vexa::FolderEntry> entries;
    if (!Vexa::ListFolder(folder, entries)) return;
    // The file system lists in no fixed order: by name, the same folder packs the same archive.
    std::sort(entries.begin(), entries.end(),
              [](const Vexa::FolderEntry& a, const Vexa::FolderEntry& b) { return a.mName < b.mName; });
    for (const Vexa::FolderEntry& e : entries) {
        // Names starting with '.' are skipped, which covers "." and "..".
        if (e.mName.empty() || e.mName[0] == '.') continue;
        const std::string path = folder + "/" + e.mName;
        if (e.mIsFolder) {
            Walk(path);
            continue;
        }
        std::vector<unsigned char> bytes;
        // Only the bare file name is stored, so same-named files in different folders each get an
        // entry. Name lookup finds the first.
        if (!Vexa::ReadWholeFile(path, bytes) || bytes.size() > 0x7FFFFFFF) continue;
        gIndex.AddTail(new ArchiveItems(e.mName.c_str(), static_cast<int>(bytes.size()), 0, bytes.data()));
    }
}

// The low byte comes first: 300 is written as 2C 01 00 00.
void PutInt(std::vector<unsigned char>& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

bool GetInt(std::FILE* f, int32_t& v) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                             (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
    return true;
}

} // namespace

ArchiveItems::ArchiveItems(const char* itemName, int itemSize, int itemOffset, const unsigned char* contents)
    : size(itemSize), offset(itemOffset) {
    BoundedCopy(itemName, name, kMaxArchiveName);
    // Contents are stored XORed with kDataKey.
    if (contents && itemSize > 0) {
        data = new unsigned char[static_cast<size_t>(itemSize)];
        for (int i = 0; i < itemSize; ++i) data[i] = contents[i] ^ kDataKey;
    } else if (contents) {
        data = new unsigned char[1];
    }
}

ArchiveItems::~ArchiveItems() { delete[] data; }

IntrusiveList<ArchiveItems>& ArchiveIndex() { return gIndex; }

void CloseArchive() {
    if (gArchiveFile) std::fclose(gArchiveFile);
    gArchiveFile = nullptr;
}

bool PackMediaFolderAt(const std::string& folder) { return PackFolderTo(folder + "/media", folder + "/media.vur"); }

bool PackFolderTo(const std::string& mediaFolder, const std::string& archivePath) {
    // The walk starts from an empty index.
    gIndex.DetachAll();
    Walk(mediaFolder);
    return WriteArchiveFile(archivePath);
}

bool WriteArchiveFile(const std::string& path) {
    const int count = gIndex.Count();
    std::vector<unsigned char> out;
    PutInt(out, count);
    for (int i = 0; i < count; ++i) {
        const ArchiveItems* item = gIndex.GetAt(i);
        const int n = StringLength(item->name);
        out.push_back(static_cast<unsigned char>(n));
        for (int k = 0; k < n; ++k) out.push_back(static_cast<unsigned char>(item->name[k]) ^ kNameKey);
        PutInt(out, item->size);
        // Data goes out as stored, still scrambled.
        if (item->size > 0) out.insert(out.end(), item->data, item->data + item->size);
    }
    // Written whole through a temporary file: a failed write leaves any older archive untouched.
    return Vexa::WriteFileAtomic(path, out.data(), out.size());
}

void PackMediaFolder() {
    // Only a build tree's media are packed: an installed game's data folder is never written to.
    const MediaLocation media = LocateGameMedia();
    if (media.installed) {
        DebugTrace("Installed media are not packed");
        return;
    }
    if (!PackMediaFolderAt(media.folder)) DebugTrace("Could not write %s/media.vur", media.folder.c_str());
}

void ReadArchiveIndexFrom(const std::string& path) {
    // Any archive opened before is closed first.
    CloseArchive();
    // The index describes one archive: a second reading replaces the first, never adds to it.
    gIndex.DeleteAll();
    std::FILE* f = std::fopen(Vexa::ResolvePath(path).c_str(), "rb");
    if (!f) return;
    // The file stays open for later item reads, even if the index reading below stops early.
    gArchiveFile = f;
    std::fseek(f, 0, SEEK_END);
    const long fileSize = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);

    int32_t count = 0;
    if (!GetInt(f, count)) return;
    for (int32_t i = 0; i < count; ++i) {
        const int n = std::fgetc(f);
        if (n == EOF) return;
        char name[kMaxArchiveName + 1] = {};
        // Names longer than kMaxArchiveName are cut, and the rest of the name is skipped in the
        // file.
        const size_t want = static_cast<size_t>(n > kMaxArchiveName ? kMaxArchiveName : n);
        if (std::fread(name, 1, want, f) != want) return;
        if (static_cast<size_t>(n) > want && std::fseek(f, n - static_cast<long>(want), SEEK_CUR) != 0) return;
        for (size_t k = 0; k < want; ++k) name[k] = static_cast<char>(static_cast<unsigned char>(name[k]) ^ kNameKey);
        // Names are upper-cased; lookups ignore case anyway.
        UpperCaseAscii(name);
        int32_t size = 0;
        if (!GetInt(f, size)) return;
        // The offset is where the entry's data starts.
        const long offset = std::ftell(f);
        // An entry whose data runs past the end of the file is not there: stop, keep the rest.
        if (size < 0 || offset < 0 || offset + static_cast<long>(size) > fileSize) return;
        gIndex.AddTail(new ArchiveItems(name, size, static_cast<int>(offset), nullptr));
        // Seeking past the data reaches the next entry's length byte.
        if (std::fseek(f, size, SEEK_CUR) != 0) return;
    }
}

void ReadArchiveIndex() { ReadArchiveIndexFrom("media.vur"); }

ArchiveItems* FindArchiveItem(const std::string& name) {
    // The search is linear, and the first matching name wins.
    for (ArchiveItems* item = gIndex.Head(); item; item = item->Next())
        if (CompareNoCase(item->name, name.c_str()) == 0) return item;
    return nullptr;
}

bool ReadArchiveItemData(const ArchiveItems& item, std::vector<unsigned char>& out) {
    out.clear();
    if (item.data) {
        out.assign(item.data, item.data + item.size);
    } else {
        // Entries read from an archive need the file that ReadArchiveIndexFrom left open.
        if (!gArchiveFile || item.size < 0 || std::fseek(gArchiveFile, item.offset, SEEK_SET) != 0) return false;
        out.resize(static_cast<size_t>(item.size));
        if (item.size > 0 && std::fread(out.data(), 1, out.size(), gArchiveFile) != out.size()) {
            out.clear();
            return false;
        }
    }
    // Both routes end here: scrambled bytes XORed with kDataKey give back the original contents.
    for (unsigned char& b : out) b ^= kDataKey;
    return true;
}
