/*
 * Keeps the source files that hold marked literals and re-reads them on request. Register gives
 * one TunableFile per resolved path; Reread scans each file line by line, pulls numbers out of M(
 * and M1( to M9( marks through ParseLine, and hands each value to its file by mark number and
 * line. A change is judged by modification times against the newest seen before, starting from the
 * program's own.
 */
#include "framework/diagnostics/TunableRegistry.h"

#include <cctype>
#include <cstdlib>

#include "framework/diagnostics/TextFormat.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

std::string BelowSourceTree(const std::string& path) {
    // Relative paths lose leading "./" and "../" steps, then go under VEXA_SOURCE_ROOT when
    // defined: "../../game/a.cpp" becomes "game/a.cpp" under that root.
    if (path.empty() || path[0] == '/') return path;
    std::string rest = path;
    for (;;) {
        if (rest.compare(0, 2, "./") == 0) rest.erase(0, 2);
        else if (rest.compare(0, 3, "../") == 0) rest.erase(0, 3);
        else break;
    }
#ifdef VEXA_SOURCE_ROOT
    return std::string(VEXA_SOURCE_ROOT) + "/" + rest;
#else
    return rest;
#endif
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    lines.clear();
    std::string cur;
    for (unsigned char c : bytes) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += static_cast<char>(c);
        }
    }
    // Carriage returns are dropped so CRLF files give the same lines; a last line without newline
    // is kept unless empty.
    if (!cur.empty()) lines.push_back(cur);
    return true;
}

} // namespace

TunableFile& TunableRegistry::Register(const std::string& path) {
    const std::string full = BelowSourceTree(path);
    std::lock_guard<std::mutex> hold(mLock);
    // Compared after resolution, so two spellings of one file share an entry; returned references
    // stay valid because entries are held through unique_ptr.
    for (auto& file : mFiles)
        if (file->GetPath() == full) return *file;
    mFiles.push_back(std::make_unique<TunableFile>(full));
    return *mFiles.back();
}

std::vector<std::string> TunableRegistry::Files() const {
    std::lock_guard<std::mutex> hold(mLock);
    std::vector<std::string> paths;
    for (const auto& file : mFiles) paths.push_back(file->GetPath());
    return paths;
}

bool TunableRegistry::ParseLine(const std::string& line, std::vector<std::pair<int, TunableValue>>& marks) {
    marks.clear();
    bool seen[10] = {};
    for (size_t i = 0; i < line.size(); ++i) {
        // A mark is an M not preceded by a letter, so names ending in M are skipped.
        if (line[i] != 'M' || (i > 0 && std::isalpha(static_cast<unsigned char>(line[i - 1])))) continue;
        int number = -1;
        size_t start = 0;
        if (i + 1 < line.size() && line[i + 1] == '(') {
            number = 0;
            start = i + 2;
        } else if (i + 2 < line.size() && line[i + 1] >= '1' && line[i + 1] <= '9' && line[i + 2] == '(') {
            number = line[i + 1] - '0';
            start = i + 3;
        }
        if (number < 0) continue;
        // A mark number used twice on one line fails the line; the number counts as seen even when
        // no number follows the parenthesis.
        if (seen[number]) return false;
        seen[number] = true;
        const char* text = line.c_str() + start;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (end == text) continue;  // not a number: a call that merely looks like a mark
        TunableValue v;
        v.mDouble = value;
        // The integer form truncates toward zero, "M(3.7)" giving 3, and is held to plus or minus
        // 2^62 beyond about 9.2e18 so the cast cannot overflow.
        v.mInt = value >= 9.2e18 ? (1LL << 62) : value <= -9.2e18 ? -(1LL << 62) : static_cast<long long>(value);
        marks.emplace_back(number, v);
    }
    return true;
}

bool TunableRegistry::Reread(const Reporter& report) {
    // The lock is held throughout, report calls included, so a reporter must not call back into
    // the registry.
    std::lock_guard<std::mutex> hold(mLock);
    long long newest = mNewest;
    // The first Reread compares against the program's modification time (0 if unreadable); later
    // ones against the newest file time seen so far.
    if (!mNewestKnown) {
        newest = 0;
        FileModificationTime(ProgramPath(), newest);
    }
    bool changed = false;
    std::vector<std::string> lines;
    std::vector<std::pair<int, TunableValue>> marks;
    for (auto& file : mFiles) {
        const std::string& path = file->GetPath();
        if (!ReadLines(path, lines)) {
            report("ERROR: Unable to open " + path + " for reparsing.", "MODVAL ERROR!");
            // An unreadable file or bad line stops the reread without updating mNewest; values
            // already set from earlier files and lines stay.
            return false;
        }
        long long stamp = 0;
        if (FileModificationTime(path, stamp) && stamp > newest) {
            newest = stamp;
            changed = true;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            const int lineNumber = static_cast<int>(i) + 1;
            if (!ParseLine(lines[i], marks)) {
                report(FormatText("ERROR in %s on line %d: If you want to use more than one M() value per line, you "
                                  "must use the numbered macros (ie: M1(), M2(), M3(), etc), using each one a maximum "
                                  "of once per line.  Alternatively, you may split up your statement into multiple "
                                  "lines.",
                                  path.c_str(), lineNumber),
                       "MODVAL ERROR");
                return false;
            }
            for (const auto& [number, value] : marks) file->Set(number, lineNumber, value);
        }
    }
    mNewest = newest;
    mNewestKnown = true;
    // Without a newer file the call warns, lists the files it parsed and returns false, though
    // their values were still handed over.
    if (!changed) {
        std::string list;
        for (const auto& file : mFiles) list += (list.empty() ? "" : "\r\n  ") + file->GetPath();
        report("WARNING: No file changes detected.  Files parsed: \r\n  " + (list.empty() ? std::string("none") : list),
               "MODVAL WARNING!");
        return false;
    }
    return true;
}

TunableRegistry& GetTunableRegistry() {
    static TunableRegistry registry;
    return registry;
}

} // namespace Vexa
