#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Vexa {

// The application's part of a crash report, gathered in the faulting process and read back in
// the report process.
struct CrashAppInfo {
    bool mHasApp = false;
    std::string mProduct;
    std::string mVersion;
    std::string mDebugInfo;
    std::vector<std::pair<std::string, std::string>> mFields;
    std::string mAttachmentPath;  // the saved demo, or the application's own attachment
    std::string mStateFolder;     // where "crash.txt" goes
    std::string mReportHost;      // "" when reports may not be sent
    bool mShowWindow = true;
    bool mDemoPlaying = false;
    std::string mVideoDriver;
    std::string mAudioDriver;
};

// Writes the information into buf as length-prefixed records; 0 when it does not fit.
size_t EncodeCrashAppInfo(const CrashAppInfo& info, char* buf, size_t capacity);
// Reads it back; false on any record that runs past the end or an unknown layout.
bool DecodeCrashAppInfo(const char* data, size_t size, CrashAppInfo& info);

} // namespace Vexa
