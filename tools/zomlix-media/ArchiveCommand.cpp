/*
 * Backs the pack, list and extract commands over media archives, all working through the shared
 * ArchiveIndex(). Pack hands a folder to PackFolderTo and reports the index's count. List and
 * Extract empty the index, read one archive's index into it, and walk its entries from Head()
 * along Next(). Extract turns each entry name into a bare file name with SafeName and numbers
 * repeats, so one entry never overwrites another.
 */
#include "tools/zomlix-media/ArchiveCommand.h"

#include <set>

#include "framework/platform/Paths.h"
#include "game/resources/MediaArchive.h"
#include "tools/zomlix-media/MediaCommands.h"

namespace ZomlixMedia {

const char* const kArchiveUsage =
    "  pack <media folder> <out.vur>     pack every file below the folder into an archive\n"
    "  list <archive.vur>                list an archive's entries: name, size, data offset\n"
    "  extract <archive.vur> <folder>    write every entry, unscrambled, into the folder\n";

namespace {

int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3) {
        err << "usage:\n" << kArchiveUsage;
        return kExitUsage;
    }
    // The folder is listed only to tell an unreadable folder apart from a failed write, and the
    // listing itself is thrown away.
    std::vector<Vexa::FolderEntry> probe;
    if (!Vexa::ListFolder(args[1], probe)) {
        err << "zomlix-media: cannot read the folder \"" << args[1] << "\"\n";
        return kExitFailed;
    }
    if (!PackFolderTo(args[1], args[2])) {
        err << "zomlix-media: cannot write \"" << args[2] << "\"\n";
        return kExitFailed;
    }
    out << "packed " << ArchiveIndex().Count() << " files into " << args[2] << "\n";
    return kExitOk;
}

int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage:\n" << kArchiveUsage;
        return kExitUsage;
    }
    if (!Vexa::FileExists(args[1])) {
        err << "zomlix-media: no archive \"" << args[1] << "\"\n";
        return kExitFailed;
    }
    // The index is emptied first so the listing holds only this archive's entries.
    ArchiveIndex().DeleteAll();
    ReadArchiveIndexFrom(args[1]);
    for (ArchiveItems* item = ArchiveIndex().Head(); item; item = item->Next())
        out << item->name << "\t" << item->size << "\t" << item->offset << "\n";
    out << ArchiveIndex().Count() << " entries\n";
    return kExitOk;
}

// Entry names are bare file names; anything that could leave the target folder is neutralised.
std::string SafeName(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    // "../x" has already become ".._x" above, while "" becomes "_" and ".." becomes "_..", so no
    // name can mean the target folder itself or its parent.
    if (s.empty() || s == "." || s == "..") s = "_" + s;
    return s;
}

int Extract(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3) {
        err << "usage:\n" << kArchiveUsage;
        return kExitUsage;
    }
    if (!Vexa::FileExists(args[1])) {
        err << "zomlix-media: no archive \"" << args[1] << "\"\n";
        return kExitFailed;
    }
    if (!Vexa::MakeDirectories(args[2])) {
        err << "zomlix-media: cannot make the folder \"" << args[2] << "\"\n";
        return kExitFailed;
    }
    ArchiveIndex().DeleteAll();
    ReadArchiveIndexFrom(args[1]);
    std::set<std::string> used;
    int written = 0;
    for (ArchiveItems* item = ArchiveIndex().Head(); item; item = item->Next()) {
        std::vector<unsigned char> data;
        // The first entry that cannot be read or written ends the run with a failure, and entries
        // already written stay in the folder.
        if (!ReadArchiveItemData(*item, data)) {
            err << "zomlix-media: cannot read entry " << item->name << "\n";
            return kExitFailed;
        }
        // Two folders may hold files of the same name: later ones get a number.
        std::string name = SafeName(item->name);
        // Each try is rebuilt from the safe name, so three entries named a.png are written as
        // a.png, a.png.2 and a.png.3, not a.png.2.3.
        for (int n = 2; used.count(name); ++n) name = SafeName(item->name) + "." + std::to_string(n);
        used.insert(name);
        if (!Vexa::WriteFileAtomic(args[2] + "/" + name, data.data(), data.size())) {
            err << "zomlix-media: cannot write " << name << "\n";
            return kExitFailed;
        }
        ++written;
    }
    out << "extracted " << written << " entries into " << args[2] << "\n";
    return kExitOk;
}

} // namespace

int RunArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Any command other than pack and list falls through to Extract, so args must be non-empty and
    // start with one of the three names.
    if (args[0] == "pack") return Pack(args, out, err);
    if (args[0] == "list") return List(args, out, err);
    return Extract(args, out, err);
}

} // namespace ZomlixMedia
