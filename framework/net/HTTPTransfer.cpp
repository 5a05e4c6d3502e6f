/*
 * Runs one HTTP request per object on a worker thread and lets the owner poll its state and body,
 * which are guarded by a mutex. SendRequestString aborts and joins any earlier run and resets the
 * state to in-progress. It then starts Run on a new thread, unless the process-wide sync replaces
 * the network, in which case the recorded result comes in through GetResultCode. Run parses the
 * text, performs the request with the shared abort flag and connect timeout, maps the outcome to a
 * State and publishes it. Every poll also reports to the sync under the transfer's id.
 */
#include "framework/net/HTTPTransfer.h"

#include "framework/net/RequestText.h"
#include "framework/platform/HttpClient.h"
#include "framework/platform/Threads.h"

namespace Vexa {
namespace {

std::atomic<int> sNextTransferId{1};
std::atomic<HTTPTransferSync*> sSync{nullptr};
std::atomic<int> sConnectTimeout{10};

// An answer counts as success only for status 200 and 404 has its own code; any other status is an
// HTTP error. A send failure, or any outcome past the switch, ends as kSendFailed.
int StateOf(const HttpResult& result) {
    switch (result.mOutcome) {
    case HttpOutcome::Answered:
        if (result.mStatus == 404) return HTTPTransfer::kNotFound;
        return result.mStatus == 200 ? HTTPTransfer::kSuccess : HTTPTransfer::kHttpError;
    case HttpOutcome::Aborted: return HTTPTransfer::kAborted;
    case HttpOutcome::SetupFailed: return HTTPTransfer::kSocketFailed;
    case HttpOutcome::NoSuchHost: return HTTPTransfer::kBadHost;
    case HttpOutcome::ConnectFailed: return HTTPTransfer::kConnectFailed;
    case HttpOutcome::SendFailed: break;
    }
    return HTTPTransfer::kSendFailed;
}

} // namespace

// Ids come from one shared counter starting at 1, so each transfer reports under its own id, even
// when transfers are made on several threads.
HTTPTransfer::HTTPTransfer() : mTransferId(sNextTransferId++) {}

HTTPTransfer::~HTTPTransfer() {
    Abort();
    WaitFinished();
}

void HTTPTransfer::SetSync(HTTPTransferSync* sync) { sSync = sync; }
// The sync is cleared only if the current one is this sync; one set after it stays in place.
void HTTPTransfer::ClearSync(HTTPTransferSync* sync) { sSync.compare_exchange_strong(sync, nullptr); }
void HTTPTransfer::SetConnectTimeout(int seconds) { sConnectTimeout = seconds; }

void HTTPTransfer::SendRequestString(const std::string& host, const std::string& request, int port) {
    Abort();
    WaitFinished();
    // This is reset only after the join, so the abort that stopped the previous run cannot cancel
    // this one.
    mAbort = false;
    {
        std::lock_guard<std::mutex> lock(mLock);
        mState = kInProgress;
        mContent.clear();
    }
    HTTPTransferSync* sync = sSync;
    // No thread is started here and mRunning stays false, which lets Abort mark the state itself.
    if (sync && sync->ReplacesNetwork()) return;  // the recorded result arrives through the polls
    mRunning = true;
    mThread = StartThread([this, host, request, port] { Run(host, request, port); });
}

void HTTPTransfer::Run(std::string host, std::string request, int port) {
    HttpRequest parsed;
    int state = kSocketFailed;
    std::string content;
    if (ParseRequestText(host, request, port, parsed)) {
        HttpResult result = PerformHttpRequest(parsed, mAbort, sConnectTimeout);
        state = StateOf(result);
        if (state == kSuccess) content = std::move(result.mContent);
    }
    // An abort during the request overrides whatever state the request produced, including
    // success.
    if (mAbort) state = kAborted;
    {
        std::lock_guard<std::mutex> lock(mLock);
        mState = state;
        mContent = std::move(content);
    }
    // This is cleared only after the result is published, so once IsRunning is false the state and
    // content are final.
    mRunning = false;
}

void HTTPTransfer::Abort() {
    mAbort = true;
    HTTPTransferSync* sync = sSync;
    // Without a thread, nothing else would move the state past kInProgress, so the abort is
    // recorded here. A running thread sets kAborted itself at the end of Run.
    if (!mRunning && sync && sync->ReplacesNetwork()) {
        std::lock_guard<std::mutex> lock(mLock);
        if (mState == kInProgress) mState = kAborted;
    }
}

void HTTPTransfer::WaitFinished() {
    if (mThread.joinable()) mThread.join();
}

int HTTPTransfer::GetResultCode() {
    std::lock_guard<std::mutex> lock(mLock);
    if (HTTPTransferSync* sync = sSync) {
        // The content of a transfer still in progress is not part of its result.
        if (mState == kInProgress && !sync->ReplacesNetwork()) {
            std::string none;
            // The sync gets a copy of the state and an empty string, so nothing it writes back
            // changes this transfer.
            int state = mState;
            sync->SyncResult(mTransferId, state, none);
        } else if (mState != kNotStarted) {
            sync->SyncResult(mTransferId, mState, mContent);
        }
    }
    return mState;
}

std::string HTTPTransfer::GetContent() {
    std::lock_guard<std::mutex> lock(mLock);
    return mContent;
}

} // namespace Vexa
