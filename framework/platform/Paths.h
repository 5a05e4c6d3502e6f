#pragma once

#include <string>
#include <vector>

namespace Vexa {

// Folder of the running program, without a trailing slash.
std::string ProgramFolder();
std::string ProgramPath();
bool SetWorkingDirectory(const std::string& folder);
std::string GetWorkingDirectory();

// XDG base folders, with their documented fallbacks.
std::string XdgConfigHome();
std::string XdgDataHome();
std::string XdgRuntimeDir();
std::string XdgStateHome();
std::string XdgCacheHome();

// The one folder for the files a run writes for itself (replays, screenshots, image dumps, logs,
// crash reports): $XDG_STATE_HOME followed by the application's key, so "Quillmoth\\Zomlix" gives
// ~/.local/state/Quillmoth/Zomlix. Never the program folder, which may be read-only once installed.
void SetStateFolderKey(const std::string& key);
// The state folder, created on first use; without a key set, $XDG_STATE_HOME/Vexa.
std::string StateFolder();
// The folder for files that only save work and may be deleted at any time (decoded sounds):
// $XDG_CACHE_HOME followed by the same key, created on first use.
std::string CacheFolder();

// Turns a path written with either slash into one that exists on this file system when it can:
// an exact match wins, otherwise each component is matched without regard to case. A path that
// matches nothing comes back with slashes normalised, so a create can follow.
std::string ResolvePath(const std::string& path);
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
bool MakeDirectories(const std::string& path);
struct FolderEntry {
    std::string mName;
    bool mIsFolder = false;
};
// The entries of a folder in the order the file system lists them, without "." and "..".
// False when the folder cannot be read.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);
// Modification time in seconds since the epoch; false when the file does not exist.
bool FileModificationTime(const std::string& path, long long& seconds);
// Reads a whole regular file; false when it cannot be opened or read, or is larger than
// Limits::kMaxFileBytes.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes);

// Writes a whole file through a temporary file, fsync and rename, so it is never half written.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);

} // namespace Vexa
