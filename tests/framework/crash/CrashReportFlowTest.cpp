/*
 * Runs the whole crash-report flow against a LoopbackServer on this machine, with ScriptedUi
 * standing in for the panels. RunCrashReportFlow shows the report, asks for details, and sends the
 * form while polling the progress window. On a failure it asks whether to retry. Each test scripts
 * the answers, then checks the returned transfer result, what the UI was shown and the bytes the
 * server received. The last test checks how a report host setting becomes a scheme, host and port,
 * and checks the progress text.
 */
#include "framework/crash/CrashReportFlow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/crash/ReportForm.h"
#include "framework/net/HTTPTransfer.h"
#include "framework/net/LoopbackServer.h"

namespace {

// Answers the windows as a scripted user would and notes what they were shown.
class ScriptedUi : public Vexa::CrashUi {
public:
    // Records whether Send was offered and usable; returning mSend picks Send over Close.
    bool ShowReport(const std::string&, bool showSend, bool sendEnabled) override {
        mShownSend = showSend;
        mSendEnabled = sendEnabled;
        return mSend;
    }
    bool AskDetails(std::string& userText) override {
        userText = "I clicked the bomb";
        return mContinue;
    }
    bool ShowProgress(const std::string& text) override {
        mProgress = text;
        // The poll count grows before the compare, so with mAbortAfterPolls at 5 the fifth poll
        // returns false and aborts.
        return ++mPolls < mAbortAfterPolls;
    }
    void CloseProgress() override { mClosed = true; }
    bool AskRetry(const std::string& failure) override {
        mFailure = failure;
        // Post-decrement: starting at 1, the first call retries and leaves 0, and the second
        // cancels and leaves -1.
        return mRetries-- > 0;
    }
    bool mSend = true, mContinue = true;
    // Large enough that the progress window never aborts during a test.
    int mAbortAfterPolls = 1 << 30;
    int mRetries = 0;
    int mPolls = 0;
    bool mShownSend = false, mSendEnabled = false, mClosed = false;
    std::string mProgress, mFailure;
};

Vexa::CrashReportText Report() { return {"Exception at 000F:00000010", "Exception: SIGSEGV\r\n"}; }

Vexa::CrashAppInfo App(const std::string& host) {
    Vexa::CrashAppInfo app;
    app.mHasApp = true;
    app.mProduct = "Zomlix!";
    app.mVersion = "1.0";
    app.mReportHost = host;
    return app;
}

TEST(CrashReportFlow, NothingIsOfferedOrSentWithoutAHostOrApplication) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    ScriptedUi noHost;
    // With no host, the flow ends before any transfer and Send is not offered.
    EXPECT_EQ(Vexa::RunCrashReportFlow(noHost, Report(), App("")), Vexa::HTTPTransfer::kNotStarted);
    EXPECT_FALSE(noHost.mShownSend);

    ScriptedUi noApp;
    Vexa::CrashAppInfo app = App("127.0.0.1:" + std::to_string(server.Port()));
    app.mHasApp = false;
    EXPECT_EQ(Vexa::RunCrashReportFlow(noApp, Report(), app), Vexa::HTTPTransfer::kNotStarted);
    EXPECT_TRUE(noApp.mShownSend);
    EXPECT_FALSE(noApp.mSendEnabled);

    ScriptedUi declined;
    declined.mContinue = false;
    EXPECT_EQ(Vexa::RunCrashReportFlow(declined, Report(), App("127.0.0.1:" + std::to_string(server.Port()))),
              Vexa::HTTPTransfer::kNotStarted);
    // None of the three runs reached the server.
    EXPECT_EQ(server.Connections(), 0);
}

TEST(CrashReportFlow, ContinueDeliversTheFormWithTheAttachment) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    std::string demo = std::filesystem::temp_directory_path() / "crash-flow-test.dmo";
    // Seven bytes with an embedded NUL, so the attachment has to be carried as binary.
    std::ofstream(demo, std::ios::binary) << std::string("PK\0demo", 7);
    Vexa::CrashAppInfo app = App("http://localhost:" + std::to_string(server.Port()));
    app.mAttachmentPath = demo;
    ScriptedUi ui;
    EXPECT_EQ(Vexa::RunCrashReportFlow(ui, Report(), app), Vexa::HTTPTransfer::kSuccess);
    EXPECT_TRUE(ui.mClosed);

    Vexa::ReportSubmission expected;
    expected.mProduct = "Zomlix!";
    expected.mVersion = "1.0";
    expected.mUserText = "I clicked the bomb";
    expected.mErrorTitle = Report().mTitle;
    expected.mErrorText = Report().mText;
    expected.mHasAttachment = true;
    expected.mAttachment = std::string("PK\0demo", 7);
    std::string got = server.Received();
    std::string body = Vexa::BuildReportFormBody(expected);
    ASSERT_GT(got.size(), body.size());
    // The request must end with exactly the form body built from these values.
    EXPECT_EQ(got.substr(got.size() - body.size()), body);
    EXPECT_EQ(got.rfind("POST /zevede_error.php HTTP/1.1\r\n", 0), 0u);
    // The Host header names only localhost, without the port.
    EXPECT_NE(got.find("Host: localhost\r\n"), std::string::npos);
    std::filesystem::remove(demo);
}

TEST(CrashReportFlow, FailuresAskToRetryAndAbortStopsTheTransfer) {
    int closedPort;
    {
        LoopbackServer gone("");
        closedPort = gone.Port();
    }
    ScriptedUi refused;
    refused.mRetries = 1;
    EXPECT_EQ(Vexa::RunCrashReportFlow(refused, Report(), App("127.0.0.1:" + std::to_string(closedPort))),
              Vexa::HTTPTransfer::kConnectFailed);
    EXPECT_EQ(refused.mRetries, -1);  // asked twice: once retried, once cancelled
    EXPECT_EQ(refused.mFailure, Vexa::ConnectionFailureText(Vexa::HTTPTransfer::kConnectFailed));

    LoopbackServer silent("", false);
    ScriptedUi impatient;
    impatient.mAbortAfterPolls = 5;
    EXPECT_EQ(Vexa::RunCrashReportFlow(impatient, Report(), App("127.0.0.1:" + std::to_string(silent.Port()))),
              Vexa::HTTPTransfer::kAborted);
    EXPECT_EQ(impatient.mProgress, "Please Wait");
    EXPECT_TRUE(impatient.mClosed);
}

TEST(CrashReportFlow, ReportHostsAndProgressText) {
    struct HostCase {
        const char* mSetting;
        bool mAccepted;
        const char* mHost;
        int mPort;
    };
    const HostCase cases[] = {
        {"reports.example.org", true, "https://reports.example.org", 443},
        {"https://reports.example.org:8443/", true, "https://reports.example.org", 8443},
        {"http://reports.example.org", false, "", 0},  // clear text never leaves the machine
        {"localhost", true, "http://localhost", 80},
        {"127.0.0.1:8080", true, "http://127.0.0.1", 8080},
        {"https://127.0.0.1", true, "https://127.0.0.1", 443},
        {"", false, "", 0},
        {"host:99999", false, "", 0},
        {"host:", false, "", 0},
        {"user@host", false, "", 0},
    };
    for (const HostCase& c : cases) {
        std::string host;
        int port = 0;
        EXPECT_EQ(Vexa::ResolveReportHost(c.mSetting, host, port), c.mAccepted) << c.mSetting;
        if (c.mAccepted) {
            EXPECT_EQ(host, c.mHost) << c.mSetting;
            EXPECT_EQ(port, c.mPort) << c.mSetting;
        }
    }
    EXPECT_EQ(Vexa::ProgressText(0), "Please Wait");
    EXPECT_EQ(Vexa::ProgressText(3), "Please Wait . . .");
    // 12 shows two dots, so the number of dots cycles rather than growing with the count.
    EXPECT_EQ(Vexa::ProgressText(12), "Please Wait . .");
}

} // namespace
