/*
 * Saves the current screen as the next numbered PNG in a folder, finding the number by scanning
 * the folder for existing "image<N>.png" names.
 */
#include "framework/diagnostics/Screenshot.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "framework/diagnostics/ImagePixels.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

// The N of "image<N>.png": digits only, and small enough that N + 1 still fits.
bool ParseScreenshotName(const std::string& name, int& number) {
    const std::string prefix = "image", suffix = ".png";
    // Names with no digits between prefix and suffix, such as "image.png", fail here on length.
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    long long value = 0;
    for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Rejecting INT_MAX itself keeps highest + 1 within int; "image12.png" gives 12, while
        // "image1a.png" fails on the letter.
        if (value >= INT_MAX) return false;
    }
    number = static_cast<int>(value);
    return true;
}

} // namespace

int NextScreenshotNumber(const std::string& folder) {
    std::vector<FolderEntry> entries;
    int highest = 0;
    // An unlistable or empty folder leaves highest at 0, so numbering starts at 1; gaps are not
    // reused: with image3 and image7 present the next is 8.
    if (ListFolder(folder, entries)) {
        for (const FolderEntry& e : entries) {
            int n = 0;
            if (!e.mIsFolder && ParseScreenshotName(e.mName, n) && n > highest) highest = n;
        }
    }
    return highest + 1;
}

std::string SaveScreenshot(const MemoryImage& screen, const std::string& folder) {
    std::vector<uint32_t> pixels;
    if (!ReadImagePixels(screen, pixels)) return std::string();
    // The screen's alpha byte means nothing on the monitor: the file shows what the window shows.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    // Its result is not checked; a folder that could not be made shows up as a failed WritePNG and
    // an empty path.
    MakeDirectories(folder);
    const std::string path = folder + "/image" + std::to_string(NextScreenshotNumber(folder)) + ".png";
    if (!ImageLib::WritePNG(path, pixels.data(), screen.GetWidth(), screen.GetHeight())) return std::string();
    return path;
}

} // namespace Vexa
