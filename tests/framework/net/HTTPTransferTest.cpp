/*
 * Drives HTTPTransfer against a LoopbackServer on 127.0.0.1. Each test hands SendRequestString a
 * host, the whole request text and a port, then polls GetResultCode until it leaves kInProgress.
 * It then checks the final state, the content and the bytes the server received. Requests run in
 * the background, so results are read only by polling or after WaitFinished. ParseRequestText is
 * checked separately for how request text splits into its parts. A process-wide sync hook set
 * through SetSync sees every poll when recording and supplies a stored result by transfer id when
 * replaying.
 */
#include "framework/net/HTTPTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/net/LoopbackServer.h"
#include "framework/net/RequestText.h"

using Vexa::HTTPTransfer;

namespace {

// A complete GET with no body, so the server's read stops once it has the head ending in the blank
// line.
const char* kGet = "GET /page HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// Polls like the caller's timer does, with a bound, until the transfer leaves "in progress".
int PollUntilDone(HTTPTransfer& t) {
    // The 15-second bound turns a transfer that never finishes into a failed expectation showing
    // kInProgress, instead of a hung test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int state = t.GetResultCode();
    while (state == HTTPTransfer::kInProgress && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state = t.GetResultCode();
    }
    return state;
}

// One canned server answer together with the state and content the transfer is expected to end
// with.
struct ResponseCase {
    const char* mName;
    const char* mResponse;
    int mState;
    const char* mContent;
};

TEST(HTTPTransfer, AnswersOfTheServerBecomeStatesAndContent) {
    const ResponseCase cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nhello world", 0, "hello world"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 0, "hello"},
        {"http 1.0 until close", "HTTP/1.0 200 OK\r\n\r\nto the end", 0, "to the end"},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 3, ""},
        {"server error", "HTTP/1.1 500 Oops\r\nContent-Length: 4\r\n\r\nfail", 4, ""},
        {"redirect is no success", "HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n", 4, ""},
    };
    // A fresh server and transfer per row, so no connection or result carries over between rows.
    for (const ResponseCase& c : cases) {
        SCOPED_TRACE(c.mName);
        LoopbackServer server(c.mResponse);
        HTTPTransfer t;
        // Before SendRequestString the transfer reports kNotStarted, not kInProgress.
        EXPECT_EQ(t.GetResultCode(), HTTPTransfer::kNotStarted);
        t.SendRequestString("127.0.0.1", kGet, server.Port());
        EXPECT_EQ(PollUntilDone(t), c.mState);
        // In the 404, 500 and 302 rows the expected content is empty, even where the server sent a
        // body.
        EXPECT_EQ(t.GetContent(), c.mContent);
        // rfind at position 0 is a starts-with check on the request line as the server read it.
        EXPECT_EQ(server.Received().rfind("GET /page HTTP/1.1\r\n", 0), 0u);
    }
}

TEST(HTTPTransfer, NetworkFailuresHaveTheirOwnStates) {
    // The port of a server destroyed at once: its listening socket is closed, so connecting there
    // is refused.
    int closedPort;
    {
        LoopbackServer gone("");
        closedPort = gone.Port();
    }
    HTTPTransfer refused;
    refused.SendRequestString("127.0.0.1", kGet, closedPort);
    EXPECT_EQ(PollUntilDone(refused), HTTPTransfer::kConnectFailed);

    HTTPTransfer unknown;
    // Names under .invalid are reserved never to resolve, so the lookup itself fails and gives
    // kBadHost rather than kConnectFailed.
    unknown.SendRequestString("no-such-host.invalid", kGet, 80);
    EXPECT_EQ(PollUntilDone(unknown), HTTPTransfer::kBadHost);

    HTTPTransfer malformed;
    // Text that is not a request ends in kSocketFailed, not kConnectFailed, even though the port
    // is closed.
    malformed.SendRequestString("127.0.0.1", "not a request", closedPort);
    EXPECT_EQ(PollUntilDone(malformed), HTTPTransfer::kSocketFailed);
}

TEST(HTTPTransfer, AbortEndsAWaitingTransfer) {
    // This server accepts but never answers, holding the connection until it is destroyed.
    LoopbackServer silent("", false);
    HTTPTransfer t;
    t.SendRequestString("127.0.0.1", kGet, silent.Port());
    // Waits up to 500 × 5 ms = 2.5 s for the server to count the connection, so Abort meets a
    // transfer that is really waiting for an answer.
    for (int i = 0; i < 500 && silent.Connections() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(t.GetResultCode(), HTTPTransfer::kInProgress);
    auto start = std::chrono::steady_clock::now();
    t.Abort();
    // WaitFinished makes sure the background work has ended before the state is read.
    t.WaitFinished();
    EXPECT_EQ(t.GetResultCode(), HTTPTransfer::kAborted);
    // Abort must end the wait within 5 seconds, well before the server's 20-second lifetime would
    // drop the connection.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(t.IsRunning());
}

TEST(HTTPTransfer, PostSendsTheBodyAndHeadersAsWritten) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    std::string body(3000, 'x');  // long enough that a client might ask to continue first
    body += "\r\n--end\r\n";
    std::string request = "POST /form.php HTTP/1.1\r\nContent-Type: text/plain\r\nUser-Agent: test agent\r\nHost: example\r\n"
                          "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    HTTPTransfer t;
    t.SendRequestString("http://127.0.0.1", request, server.Port());
    ASSERT_EQ(PollUntilDone(t), HTTPTransfer::kSuccess);
    std::string got = server.Received();
    size_t headEnd = got.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos);
    // Everything after the first blank line must be the body byte for byte, including its own CRLF
    // lines.
    EXPECT_EQ(got.substr(headEnd + 4), body);
    std::string head = got.substr(0, headEnd + 2);
    EXPECT_EQ(head.rfind("POST /form.php HTTP/1.1\r\n", 0), 0u);
    for (const char* line : {"Content-Type: text/plain\r\n", "User-Agent: test agent\r\n", "Host: example\r\n",
                             "Connection: close\r\n"})
        EXPECT_NE(head.find(line), std::string::npos) << line;
    EXPECT_NE(head.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
    // No Expect header may be added, even for a body of over 3000 bytes.
    EXPECT_EQ(head.find("Expect:"), std::string::npos);
}

TEST(HTTPTransfer, RequestTextSplitsIntoItsParts) {
    Vexa::HttpRequest r;
    // The scheme comes from the host argument and the method and path from the request line. The
    // body is the rest after the blank line, with its trailing CRLF kept.
    ASSERT_TRUE(Vexa::ParseRequestText("https://reports.example", "PUT /a?b=1 HTTP/1.0\r\nX: 1\r\n\r\nbody\r\n", 443, r));
    EXPECT_EQ(r.mScheme, "https");
    EXPECT_EQ(r.mHost, "reports.example");
    EXPECT_EQ(r.mMethod, "PUT");
    EXPECT_EQ(r.mPath, "/a?b=1");
    ASSERT_EQ(r.mHeaders.size(), 1u);
    EXPECT_EQ(r.mHeaders[0], "X: 1");
    EXPECT_EQ(r.mBody, "body\r\n");
    // Rejected texts: empty text, a request line without path and version, a version that is not
    // HTTP, and a path not starting with '/'.
    for (const char* bad : {"", "GET\r\n\r\n", "GET / FTP/1\r\n\r\n", "GET nopath HTTP/1.1\r\n\r\n"})
        EXPECT_FALSE(Vexa::ParseRequestText("h", bad, 80, r)) << bad;
    // An empty host and a port above 65535 are rejected too.
    EXPECT_FALSE(Vexa::ParseRequestText("", kGet, 80, r));
    EXPECT_FALSE(Vexa::ParseRequestText("h", kGet, 70000, r));
}

// Stands in for the demo: records what it is shown, or plays back one stored result.
class FakeSync : public Vexa::HTTPTransferSync {
public:
    // While playing, the transfer is told the network is replaced, so no connection is made.
    bool ReplacesNetwork() const override { return mPlaying; }
    // Recording appends every state and content shown. Playing overwrites only the result of the
    // transfer whose id matches mId and leaves others untouched.
    void SyncResult(int id, int& state, std::string& content) override {
        if (!mPlaying) {
            mRecorded.push_back({id, state, content});
        } else if (id == mId) {
            state = mState;
            content = mContent;
        }
    }
    struct Entry {
        int mId, mState;
        std::string mContent;
    };
    bool mPlaying = false;
    int mId = 0, mState = 0;
    std::string mContent;
    std::vector<Entry> mRecorded;
};

TEST(HTTPTransfer, RecordedRunsSeeEveryPollAndReplayWithoutTheNetwork) {
    FakeSync sync;
    Vexa::HTTPTransfer::SetSync(&sync);
    {
        LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc");
        HTTPTransfer t;
        t.SendRequestString("127.0.0.1", kGet, server.Port());
        ASSERT_EQ(PollUntilDone(t), HTTPTransfer::kSuccess);
        // Recording sees the polls made while in progress, each with empty content, and the last
        // entry carries the final result.
        ASSERT_FALSE(sync.mRecorded.empty());
        for (const FakeSync::Entry& e : sync.mRecorded) {
            EXPECT_EQ(e.mId, t.GetTransferId());
            if (e.mState == HTTPTransfer::kInProgress) {
                EXPECT_EQ(e.mContent, "");
            }
        }
        EXPECT_EQ(sync.mRecorded.back().mState, HTTPTransfer::kSuccess);
        EXPECT_EQ(sync.mRecorded.back().mContent, "abc");
    }
    {
        LoopbackServer server("HTTP/1.1 500 No\r\n\r\n");
        sync.mPlaying = true;
        HTTPTransfer other, t;
        // Ids exist from construction, so the one to replay can be set before either request is
        // sent.
        sync.mId = t.GetTransferId();
        sync.mState = HTTPTransfer::kNotFound;
        sync.mContent = "recorded";
        other.SendRequestString("127.0.0.1", kGet, server.Port());
        t.SendRequestString("127.0.0.1", kGet, server.Port());
        // The recorded result is there right after SendRequestString, without polling, and
        // replaces the 500 the server would send.
        EXPECT_EQ(t.GetResultCode(), HTTPTransfer::kNotFound);
        EXPECT_EQ(t.GetContent(), "recorded");
        EXPECT_EQ(other.GetResultCode(), HTTPTransfer::kInProgress);  // its result is not due yet
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // After 50 ms the server still counts no connection: neither transfer used the network
        // while playing.
        EXPECT_EQ(server.Connections(), 0);
    }
    // The sync hook is shared by all transfers, so it is cleared before sync goes out of scope.
    Vexa::HTTPTransfer::SetSync(nullptr);
}

} // namespace
