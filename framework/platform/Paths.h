#pragma once

#include <string>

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

// Turns a path written with either slash into one that exists on this file system when it can:
// an exact match wins, otherwise each component is matched without regard to case. A path that
// matches nothing comes back with slashes normalised, so a create can follow.
std::string ResolvePath(const std::string& path);
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
bool MakeDirectories(const std::string& path);
// Writes a whole file through a temporary file, fsync and rename, so it is never half written.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);

} // namespace Vexa
