/*
 * Looks for device nodes by name prefix only. One match among dri/card*, dri/renderD* or nvidia*
 * directly under the folder is enough.
 */
#include "framework/platform/GpuDevice.h"

#include <filesystem>
#include <system_error>

namespace Vexa {

namespace {

bool HasEntryStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    // The error-code overloads turn a missing or unreadable folder into no match, where the other
    // overloads would throw.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

} // namespace

bool HasGpuDevice(const std::string& devFolder) {
    const std::filesystem::path dev(devFolder);
    return HasEntryStartingWith(dev / "dri", "card") || HasEntryStartingWith(dev / "dri", "renderD") ||
           HasEntryStartingWith(dev, "nvidia");
}

} // namespace Vexa
