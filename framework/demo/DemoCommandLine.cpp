#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/demo/CommandLine.h"
#include "framework/demo/Demo.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

std::vector<int> FindNumberedDemos(const std::string& prefix) {
    std::vector<FolderEntry> entries;
    std::vector<std::string> names;
    if (ListFolder(StateFolder(), entries))
        for (const FolderEntry& entry : entries)
            if (!entry.mIsFolder) names.push_back(entry.mName);
    return NumberedDemoFiles(names, prefix);
}

std::string NumberedDemoPath(const std::string& prefix, int number) {
    return StateFolder() + "/" + prefix + std::to_string(number) + ".dmo";
}

int PositiveOr(const std::string& value, int fallback) {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    return (end == value.c_str() || n <= 0 || n > 1000000) ? fallback : static_cast<int>(n);
}

// A real fault, so that whatever reports crashes sees a real one. The undefined-behaviour checker
// of a sanitizer build would otherwise stop the program before the write faults.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void RaiseFault() {
    volatile int* volatile target = nullptr;
    *target = 1;
    std::abort();
}

} // namespace

bool Demo::HandleCommandLineParam(const std::string& name, const std::string& value) {
    if (name == "-play") {
        mPlaying = true;
        mRecording = false;
    } else if (name == "-record") {
        mRecording = true;
        mPlaying = false;
    } else if (name == "-recnum") {
        const int keep = PositiveOr(value, 5);
        const std::vector<int> numbers = FindNumberedDemos(mPrefix);
        if (!numbers.empty() && static_cast<int>(numbers.size()) >= keep)
            RemoveFile(NumberedDemoPath(mPrefix, numbers.front()));
        mFileName = NumberedDemoPath(mPrefix, numbers.empty() ? 1 : numbers.back() + 1);
        mRecording = true;
        mPlaying = false;
    } else if (name == "-playnum") {
        const int back = std::max(0, PositiveOr(value, 1) - 1);
        const std::vector<int> numbers = FindNumberedDemos(mPrefix);
        mFileName = NumberedDemoPath(mPrefix, (numbers.empty() ? 0 : numbers.back()) - back);
        mPlaying = true;
        mRecording = false;
    } else if (name == "-demofile") {
        // Relative to the folder the program was started from: the working directory only
        // changes to the program's folder after the command line has been read.
        mFileName = (!value.empty() && value[0] == '/') ? value : GetWorkingDirectory() + "/" + value;
    } else if (name == "-demofast") {
        mFastForwardEndless = true;
    } else if (name == "-demoexit") {
        mExitAtEnd = true;
    } else if (name == "-crash") {
        RaiseFault();
    } else {
        return false;
    }
    return true;
}

} // namespace Vexa
