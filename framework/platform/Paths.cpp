/*
 * Wraps POSIX file calls for the framework. Most take paths that may use backslashes and the wrong
 * letter case, and map them through ResolvePath onto what is on disk. Per-user folders follow the
 * XDG variables with home-based fallbacks; state and cache folders take a key subfolder set by
 * SetStateFolderKey, created on each request. Whole-file reads are capped at
 * Limits::kMaxFileBytes, and writes replace the file through a synced temporary and a rename.
 */
#include "framework/platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "framework/InputLimits.h"

namespace Vexa {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    if (v && *v == '/') return v;  // XDG says relative values are to be ignored
    return fallback;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME puts the fallback folders under /tmp.
    return home && *home ? home : "/tmp";
}

bool Exists(const std::string& path) {
    struct stat st;
    // lstat first, so a dangling symlink still counts as present.
    return ::lstat(path.c_str(), &st) == 0 || ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    // Empty components are dropped: "/a//b/" gives "a" and "b".
    for (char c : path) {
        if (c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// Finds an entry of folder whose name equals name without regard to ASCII case.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& found) {
    // Takes the first match in directory order. An empty folder means the working directory.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool ok = false;
    while (dirent* e = ::readdir(dir)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

} // namespace

std::string ProgramPath() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so the returned length bounds the string.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return std::string();
    return std::string(buf, static_cast<size_t>(n));
}

std::string ProgramFolder() {
    std::string path = ProgramPath();
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/usr/bin/app" gives "/usr/bin", and "/app" gives "/".
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool SetWorkingDirectory(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

std::string GetWorkingDirectory() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof(buf))) return std::string();
    return buf;
}

std::string XdgConfigHome() { return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config"); }
std::string XdgDataHome() { return EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share"); }
std::string XdgRuntimeDir() { return EnvOr("XDG_RUNTIME_DIR", "/tmp"); }
std::string XdgStateHome() { return EnvOr("XDG_STATE_HOME", HomeFolder() + "/.local/state"); }
std::string XdgCacheHome() { return EnvOr("XDG_CACHE_HOME", HomeFolder() + "/.cache"); }

namespace {
std::mutex gStateKeyLock;
std::string gStateKey = "Vexa";
} // namespace

void SetStateFolderKey(const std::string& key) {
    std::string relative;
    // For example "\\Studio\\Game\\" becomes "Studio/Game".
    for (char c : key) relative += c == '\\' ? '/' : c;
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    // A key that would climb out of the state home is not a key.
    if (relative.empty() || relative == ".." || relative.find("../") != std::string::npos ||
        relative.find("/..") != std::string::npos)
        return;
    std::lock_guard<std::mutex> hold(gStateKeyLock);
    gStateKey = relative;
}

namespace {
std::string KeyFolderBelow(const std::string& home) {
    std::string key;
    {
        std::lock_guard<std::mutex> hold(gStateKeyLock);
        key = gStateKey;
    }
    std::string folder = home + "/" + key;
    // The result of MakeDirectories is ignored here, so the path comes back whether or not the
    // folder could be made.
    MakeDirectories(folder);
    return folder;
}
} // namespace

std::string StateFolder() { return KeyFolderBelow(XdgStateHome()); }
std::string CacheFolder() { return KeyFolderBelow(XdgCacheHome()); }

std::string ResolvePath(const std::string& path) {
    std::string norm = path;
    for (char& c : norm)
        if (c == '\\') c = '/';
    // A path that exists as written, after backslash conversion, skips the per-component search.
    if (norm.empty() || Exists(norm)) return norm;

    bool absolute = norm[0] == '/';
    std::vector<std::string> parts = SplitComponents(norm);
    std::string cur = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string joined = cur.empty() ? part : (cur.back() == '/' ? cur + part : cur + "/" + part);
        std::string match;
        // Dot components and components present as written are kept as they are. Others are looked
        // up case-insensitively in the folder resolved so far, so "Data\\Maps" becomes "data/maps"
        // when those are the names on disk.
        if (part == "." || part == ".." || Exists(joined)) {
            cur = joined;
        } else if (FindNoCase(cur, part, match)) {
            cur = cur.empty() ? match : (cur.back() == '/' ? cur + match : cur + "/" + match);
        } else {
            // Nothing matches from here on: keep the rest as written so a create can follow.
            for (size_t j = i; j < parts.size(); ++j)
                cur = cur.empty() ? parts[j] : (cur.back() == '/' ? cur + parts[j] : cur + "/" + parts[j]);
            // The trailing slash is kept only on this path; a fully matched path is rebuilt
            // without it.
            if (!norm.empty() && norm.back() == '/') cur += '/';
            return cur;
        }
    }
    return cur;
}

bool FileExists(const std::string& path) {
    struct stat st;
    // stat follows symlinks, and only a regular file counts.
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& path) { return ::unlink(ResolvePath(path).c_str()) == 0; }

bool MakeDirectories(const std::string& path) {
    std::string norm = ResolvePath(path);
    if (norm.empty()) return false;
    std::string cur;
    size_t pos = 0;
    // Creates each prefix in turn: "/a/b" tries "", which is skipped, then "/a" and "/a/b".
    // Existing folders are fine.
    while (pos <= norm.size()) {
        size_t next = norm.find('/', pos);
        if (next == std::string::npos) next = norm.size();
        cur = norm.substr(0, next);
        if (!cur.empty() && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        pos = next + 1;
    }
    struct stat st;
    // An existing file in the way fails here, although mkdir reported EEXIST.
    return ::stat(norm.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::string resolved = ResolvePath(folder);
    DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (!dir) return false;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry entry;
        entry.mName = name;
        struct stat st;
        std::string full = (resolved.empty() ? std::string(".") : resolved) + "/" + name;
        // stat follows symlinks, so a link to a folder counts as a folder. A failing stat marks
        // the entry as no folder.
        entry.mIsFolder = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back(entry);
    }
    ::closedir(dir);
    return true;
}

bool FileModificationTime(const std::string& path, long long& seconds) {
    struct stat st;
    if (::stat(ResolvePath(path).c_str(), &st) != 0) return false;
    seconds = static_cast<long long>(st.st_mtime);
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Only regular files are read, and one larger than the limit is refused before any memory is
    // set aside.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > Limits::kMaxFileBytes) {
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A read error (a failing disk, a vanished network share) must not pass a cut-off
            // file to a parser as if it were the whole of it.
            ::close(fd);
            bytes.clear();
            return false;
        }
        // End of file before the expected size means the file shrank; the loop stops there.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);  // a file that shrank while being read yields what was there
    return true;
}

namespace {

// A save cut short (the process killed between writing and renaming) leaves its temporary file
// "<name>.tmp<pid>" behind; the real file is intact. Such leftovers of processes that no longer
// exist are removed after the next good save of the same file, so they cannot pile up.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = name + ".tmp";
    std::vector<std::string> stale;
    while (dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() <= prefix.size() || entryName.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = entryName.substr(prefix.size());
        // At most nine digits keeps the number within pid_t, and other suffixes are not
        // temporaries of this code.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
        if (pid <= 0 || pid == ::getpid()) continue;
        // kill with signal 0 only probes. Only ESRCH, no such process, marks a file stale; EPERM
        // means the process lives under another user, and its file stays.
        if (::kill(pid, 0) != 0 && errno == ESRCH) stale.push_back(folder + "/" + entryName);
    }
    ::closedir(dir);
    for (const std::string& file : stale) ::unlink(file.c_str());
}

} // namespace

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    std::string target = ResolvePath(path);
    // The temporary lies beside the target, so the rename stays within one file system and
    // replaces the file whole. The pid keeps two processes from sharing one temporary.
    std::string temp = target + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Closed whatever fsync says: a failed flush must not leak the descriptor.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        ::unlink(temp.c_str());
        return false;
    }
    // On failure the old file is untouched and only the temporary goes.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    size_t slash = target.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // A failed folder fsync does not fail the save; the cleanup runs after every successful
    // rename.
    RemoveStaleTemporaries(folder, target.substr(slash == std::string::npos ? 0 : slash + 1));
    return true;
}

} // namespace Vexa
