#pragma once

#include <string>

#include "framework/crash/CrashAppInfo.h"
#include "framework/crash/ReportText.h"

namespace Vexa {

// The windows of a crash report, as the flow needs them.
class CrashUi {
public:
    virtual ~CrashUi() = default;
    // "Fatal Error!": the report with "Send Report" (when showSend; greyed unless sendEnabled) and
    // "Close Now". True when the user chose to send.
    virtual bool ShowReport(const std::string& text, bool showSend, bool sendEnabled) = 0;
    // "Error Details": the user's own words; true on "Continue", false on "Abort".
    virtual bool AskDetails(std::string& userText) = 0;
    // "Submitting Report": shows the text; false once the user pressed "Abort" or closed it.
    virtual bool ShowProgress(const std::string& text) = 0;
    virtual void CloseProgress() = 0;
    // "Connection Failed": true on "Retry", false on "Cancel".
    virtual bool AskRetry(const std::string& failure) = 0;
};

// The texts the report's windows show, whatever draws them.
extern const char* const kCrashHeading;
extern const char* const kDetailsRequest;

// Where a report may go: the setting's host with its scheme and port. A bare name is reached over
// HTTPS; plain HTTP is accepted only for the loopback machine. False when nothing may be sent.
bool ResolveReportHost(const std::string& setting, std::string& transferHost, int& port);

// "Please Wait" and one " ." per second so far, starting over every ten seconds.
std::string ProgressText(int secondsSoFar);
// The words of a failed transfer's state.
std::string ConnectionFailureText(int state);

// Shows the report and, only when the user agrees, sends it with its attachment. Returns the last
// transfer state (HTTPTransfer::kNotStarted when nothing was sent).
int RunCrashReportFlow(CrashUi& ui, const CrashReportText& report, const CrashAppInfo& app);

} // namespace Vexa
