/*
 * Picks the folder that holds the game's read-only data: a non-empty override first, then the
 * program folder, then the install layout relative to it, and otherwise the program folder.
 */
#include "game/resources/MediaLocation.h"

#include <cstdlib>
#include <filesystem>

#include "framework/platform/Paths.h"

#ifndef ZOMLIX_INSTALLED_DATA_DIR
#define ZOMLIX_INSTALLED_DATA_DIR "../share/zomlix"
#endif

namespace {

// A folder counts when it has a "media" directory or a regular "media.vur" file; a filesystem
// error counts as absent.
bool HoldsMedia(const std::string& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder + "/media", ec) || std::filesystem::is_regular_file(folder + "/media.vur", ec);
}

} // namespace

MediaLocation LocateMedia(const std::string& programFolder, const std::string& installedRelative,
                          const std::string& overrideFolder) {
    if (!overrideFolder.empty()) return {overrideFolder, false};
    if (HoldsMedia(programFolder)) return {programFolder, false};
    if (!installedRelative.empty()) {
        // Example: "/opt/game/bin" with "../share/zomlix" normalises to "/opt/game/share/zomlix";
        // trailing slashes are then stripped, though a lone "/" is kept.
        std::string installed = (std::filesystem::path(programFolder) / installedRelative).lexically_normal().string();
        while (installed.size() > 1 && installed.back() == '/') installed.pop_back();
        if (HoldsMedia(installed)) return {installed, true};
    }
    return {programFolder, false};
}

MediaLocation LocateGameMedia() {
    const char* override = std::getenv("ZOMLIX_DATA_DIR");
    return LocateMedia(Vexa::ProgramFolder(), ZOMLIX_INSTALLED_DATA_DIR, override ? override : "");
}
