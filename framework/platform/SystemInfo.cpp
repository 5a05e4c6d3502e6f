/*
 * Gathers the machine facts for crash reports: the kernel from uname, the distribution from the
 * first os-release file that can be read, and the SDL version in use. It also gives the current
 * SDL drivers and the kernel id of the calling thread. The os-release text is parsed by a small
 * KEY=value line scanner.
 */
#include "framework/platform/SystemInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <vector>

#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

std::string OsReleaseValue(const std::string& text, const std::string& key) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Matching on key plus '=' at the start of the line keeps "NAME" from matching a
        // "PRETTY_NAME=" line.
        if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
        std::string value = line.substr(key.size() + 1);
        // Removes a matching pair of quotes, so NAME="Foo Linux" gives Foo Linux. A lone quote is
        // kept.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::string();
}

} // namespace

std::string DistributionFromOsRelease(const std::string& text) {
    std::string pretty = OsReleaseValue(text, "PRETTY_NAME");
    if (!pretty.empty()) return pretty;
    std::string name = OsReleaseValue(text, "NAME"), version = OsReleaseValue(text, "VERSION");
    // Without PRETTY_NAME this falls back to NAME with VERSION appended when VERSION is present.
    return version.empty() ? name : name + " " + version;
}

SystemFacts GatherSystemFacts() {
    SystemFacts facts;
    utsname u{};
    if (uname(&u) == 0)
        facts.mKernel = std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::vector<unsigned char> bytes;
        // The first file that can be read and is under 64 KiB is used. A larger file is skipped.
        if (ReadWholeFile(path, bytes) && bytes.size() < 65536) {
            facts.mDistribution = DistributionFromOsRelease(std::string(bytes.begin(), bytes.end()));
            break;
        }
    }
    SDL_version v;
    // SDL_GetVersion reports the SDL library loaded at run time.
    SDL_GetVersion(&v);
    facts.mSdlVersion = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    return facts;
}

std::string CurrentVideoDriver() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string CurrentAudioDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

} // namespace Vexa

#include <sys/syscall.h>
#include <unistd.h>

namespace Vexa {
// gettid is called through syscall, giving the kernel thread id rather than the std::thread id.
int CurrentThreadOsId() { return static_cast<int>(syscall(SYS_gettid)); }
} // namespace Vexa
