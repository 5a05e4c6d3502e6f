/*
 * Converts a file's last-write time from the filesystem clock to system time, counts it in 100 ns
 * steps and adds the constant offset between the two epochs.
 */
#include "framework/sound/FileStamp.h"

#include <chrono>
#include <filesystem>

#include "framework/platform/Paths.h"

namespace Vexa {

uint64_t LastWriteStamp(const std::string& path)
{
    std::error_code error;
    const auto fileTime = std::filesystem::last_write_time(ResolvePath(path), error);
    if (error) {
        return 0;
    }
    const auto systemTime = std::chrono::file_clock::to_sys(fileTime);
    const auto steps = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(systemTime.time_since_epoch());
    constexpr int64_t kStepsFrom1601To1970 = 116444736000000000LL;
    return static_cast<uint64_t>(steps.count() + kStepsFrom1601To1970);
}

} // namespace Vexa
