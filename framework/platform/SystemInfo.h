#pragma once

#include <string>

namespace Vexa {

// Facts about the machine for crash reports.
struct SystemFacts {
    std::string mKernel;        // uname: system, release, version and machine
    std::string mDistribution;  // PRETTY_NAME of /etc/os-release
    std::string mSdlVersion;    // the SDL library in use, "2.26.5"
};

SystemFacts GatherSystemFacts();
// The drivers SDL runs on in this process ("" for one not started).
std::string CurrentVideoDriver();
std::string CurrentAudioDriver();
// Takes PRETTY_NAME (or NAME and VERSION) from the text of an os-release file.
std::string DistributionFromOsRelease(const std::string& text);

} // namespace Vexa

namespace Vexa {
// The kernel's id of the calling thread (what crash reports and debuggers show).
int CurrentThreadOsId();
} // namespace Vexa
