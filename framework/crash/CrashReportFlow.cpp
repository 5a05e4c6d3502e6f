/*
 * Drives a crash report from first window to upload. It resolves the configured server, asks the
 * user through a CrashUi to send and to add details, builds one HTTP request and sends it on an
 * HTTPTransfer. While the transfer runs, the flow polls it every 20 ms and refreshes the progress
 * text. A failed send can be retried until the user cancels.
 */
#include "framework/crash/CrashReportFlow.h"

#include <chrono>
#include <thread>
#include <vector>

#include "framework/crash/ReportForm.h"
#include "framework/net/HTTPTransfer.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

// Attachments above 64 MiB are left out of the report rather than failing it.
constexpr size_t kMaxAttachment = 64u << 20;

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

std::string BuildRequest(const CrashReportText& report, const CrashAppInfo& app, const std::string& userText,
                         const std::string& host) {
    ReportSubmission s;
    s.mFields = app.mFields;
    s.mProduct = app.mProduct;
    s.mVersion = app.mVersion;
    s.mUserText = userText;
    s.mErrorTitle = report.mTitle;
    s.mErrorText = report.mText;
    std::vector<unsigned char> bytes;
    // An empty or unreadable path sends the report without an attachment.
    if (!app.mAttachmentPath.empty() && ReadWholeFile(app.mAttachmentPath, bytes) && bytes.size() <= kMaxAttachment) {
        s.mHasAttachment = true;
        s.mAttachment.assign(bytes.begin(), bytes.end());
    }
    return BuildReportRequest(host, BuildReportFormBody(s));
}

} // namespace

const char* const kCrashHeading = "An unexpected error has occured!";
const char* const kDetailsRequest = "Please help out by providing as much information as you can about this crash.";

bool ResolveReportHost(const std::string& setting, std::string& transferHost, int& port) {
    std::string rest = setting, scheme;
    for (const char* s : {"http", "https"}) {
        std::string prefix = std::string(s) + "://";
        if (rest.rfind(prefix, 0) == 0) {
            scheme = s;
            rest = rest.substr(prefix.size());
        }
    }
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    port = 0;
    size_t colon = rest.rfind(':');
    // A port is parsed only when the text has exactly one colon and no "]", so a bare IPv6 address
    // such as "::1" keeps its colons. For example, "myhost:8443" gives port 8443 and rest
    // "myhost".
    if (colon != std::string::npos && rest.find(']') == std::string::npos && rest.find(':') == colon) {
        std::string digits = rest.substr(colon + 1);
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        port = std::stoi(digits);
        rest = rest.substr(0, colon);
        if (port <= 0 || port > 65535) return false;
    }
    // Slashes, whitespace and "@" are refused so that the setting can only name a host.
    if (rest.empty() || rest.find_first_of("/ \t\r\n@") != std::string::npos) return false;
    if (scheme.empty()) scheme = IsLoopback(rest) ? "http" : "https";
    if (scheme == "http" && !IsLoopback(rest)) return false;  // reports never cross a network in clear text
    if (port == 0) port = scheme == "https" ? 443 : 80;
    transferHost = scheme + "://" + rest;
    return true;
}

std::string ProgressText(int secondsSoFar) {
    std::string text = "Please Wait";
    // Example: at 23 seconds, 23 % 10 = 3 dots.
    for (int i = 0; i < secondsSoFar % 10; ++i) text += " .";
    return text;
}

std::string ConnectionFailureText(int state) {
    switch (state) {
    case HTTPTransfer::kNotFound: return "The report server does not accept reports at its address (404).";
    case HTTPTransfer::kHttpError: return "The report server refused the report.";
    case HTTPTransfer::kSocketFailed: return "A connection to the report server could not be set up.";
    case HTTPTransfer::kBadHost: return "The report server's name could not be found. Are you connected to the Internet?";
    case HTTPTransfer::kConnectFailed: return "The report server could not be reached. Are you connected to the Internet?";
    default: return "The connection to the report server failed while the report was being sent.";
    }
}

int RunCrashReportFlow(CrashUi& ui, const CrashReportText& report, const CrashAppInfo& app) {
    std::string host;
    int port = 0;
    bool canSend = ResolveReportHost(app.mReportHost, host, port);
    // The report window is shown even when nothing can be sent, and a missing host or missing
    // application info ends the flow after it.
    if (!ui.ShowReport(report.mText, canSend, app.mHasApp) || !canSend || !app.mHasApp) return HTTPTransfer::kNotStarted;
    std::string userText;
    if (!ui.AskDetails(userText)) return HTTPTransfer::kNotStarted;

    // The request is built once and resent unchanged on every retry.
    std::string request = BuildRequest(report, app, userText, host);
    HTTPTransfer transfer;
    for (;;) {
        transfer.SendRequestString(host, request, port);
        auto start = std::chrono::steady_clock::now();
        int state = HTTPTransfer::kInProgress;
        while ((state = transfer.GetResultCode()) == HTTPTransfer::kInProgress) {
            int seconds = static_cast<int>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
            if (!ui.ShowProgress(ProgressText(seconds))) {
                transfer.Abort();
                // Waiting after Abort keeps the transfer from still running when this function
                // returns.
                transfer.WaitFinished();
                ui.CloseProgress();
                return HTTPTransfer::kAborted;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        transfer.WaitFinished();
        if (state == HTTPTransfer::kSuccess || state == HTTPTransfer::kAborted) {
            ui.CloseProgress();
            return state;
        }
        // The progress window stays open across a retry and is closed only when the flow returns.
        if (!ui.AskRetry(ConnectionFailureText(state))) {
            ui.CloseProgress();
            return state;
        }
    }
}

} // namespace Vexa
