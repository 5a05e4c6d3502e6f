#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace Vexa {

// One HTTP request as the transfer hands it to the network layer.
struct HttpRequest {
    std::string mScheme = "http";  // "http" or "https"
    std::string mHost;
    int mPort = 80;
    std::string mMethod = "GET";
    std::string mPath = "/";
    std::vector<std::string> mHeaders;  // "Name: value", sent as given
    std::string mBody;
    bool mHasBody = false;
};

// What became of a request, in the terms the transfer's states use.
enum class HttpOutcome {
    Answered,       // a status line came back; see the status
    Aborted,        // the abort flag was raised
    SetupFailed,    // no connection could even be set up
    NoSuchHost,     // the host name did not resolve
    ConnectFailed,  // refused, unreachable or timed out before connecting
    SendFailed,     // failed or timed out after connecting, or the answer was too large
};

struct HttpResult {
    HttpOutcome mOutcome = HttpOutcome::SetupFailed;
    int mStatus = 0;        // the server's status code when it answered
    std::string mContent;   // the decoded body (chunked or not); empty unless the status is 200
};

// Largest body kept; a longer answer fails rather than filling memory.
constexpr size_t kHttpMaxContent = 16u << 20;

// Performs the request on the calling thread (libcurl). The abort flag is polled while it runs.
// A status other than 200 ends the transfer as soon as the status line is known.
HttpResult PerformHttpRequest(const HttpRequest& request, const std::atomic<bool>& abort,
                              int connectTimeoutSeconds = 10);

} // namespace Vexa
