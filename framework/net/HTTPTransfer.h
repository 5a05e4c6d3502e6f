#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace Vexa {

// Lets a recorded run stand in for the network: while recording, every polled result is written
// to the demo; while playing back, the recorded result replaces it and nothing is sent.
class HTTPTransferSync {
public:
    virtual ~HTTPTransferSync() = default;
    // True while a recorded run is played back: transfers then never touch the network.
    virtual bool ReplacesNetwork() const = 0;
    // Called on every poll of a transfer. Recording: write (id, state, content) as they stand.
    // Playing back: when the next recorded result is this transfer's, put it into state and
    // content; otherwise leave them.
    virtual void SyncResult(int transferId, int& state, std::string& content) = 0;
};

// A minimal HTTP client for one request, run on a thread of its own and polled for its state.
class HTTPTransfer {
public:
    enum State {
        kSuccess = 0,
        kNotStarted = 1,
        kInProgress = 2,
        kNotFound = 3,       // the server answered 404
        kHttpError = 4,      // any other status than 200
        kAborted = 5,
        kSocketFailed = 6,   // no connection could be set up
        kBadHost = 7,        // the host name did not resolve
        kConnectFailed = 8,
        kSendFailed = 9,
    };

    HTTPTransfer();
    ~HTTPTransfer();  // aborts a running transfer and waits for its thread
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // Starts sending the request text ("METHOD path HTTP/1.1\r\n", header lines, an empty line,
    // then the body) to host:port. A host written "https://name" is reached over TLS; a bare name
    // over plain HTTP. A transfer still running is aborted first.
    void SendRequestString(const std::string& host, const std::string& request, int port = 80);
    void Abort();
    // Waits until the transfer's thread has finished.
    void WaitFinished();
    // The state (see State), polled from the caller's thread; recorded runs take part here.
    int GetResultCode();
    std::string GetContent();
    bool IsRunning() const { return mRunning; }
    int GetTransferId() const { return mTransferId; }

    // The recorder or player of the run, or null; not owned.
    static void SetSync(HTTPTransferSync* sync);
    // Forgets the sync when it is the one set (for its destructor).
    static void ClearSync(HTTPTransferSync* sync);
    // Seconds allowed for a connection to stand (tests shorten it).
    static void SetConnectTimeout(int seconds);

private:
    void Run(std::string host, std::string request, int port);

    int mTransferId;
    std::thread mThread;
    mutable std::mutex mLock;
    int mState = kNotStarted;
    std::string mContent;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mAbort{false};
};

} // namespace Vexa
