#pragma once

#include <string>

namespace Vexa {

// The switch that starts this program as the report process of a crashed run.
extern const char* const kCrashReportSwitch;
// The settings value naming the report server; it wins over the one compiled in.
extern const char* const kReportHostSetting;

// Process-wide report state, set before a fault happens.
// The report server ("" for none, the default: then no report can be sent).
void SetCrashReportHost(const std::string& host);
std::string GetCrashReportHost();
// Whether the report window opens (on by default); "crash.txt" is written either way.
void SetCrashWindowShown(bool shown);

// Installs the fault handlers for this process. Call at the very start of main, after
// IsCrashReportProcess has said no.
void InstallCrashReporter();
bool IsCrashReportProcess(int argc, char** argv);
// The report process: reads the crashed run's facts from standard input, writes "crash.txt",
// puts the text on the clipboard and shows the windows. Returns the exit status.
int RunCrashReportProcess();

} // namespace Vexa
