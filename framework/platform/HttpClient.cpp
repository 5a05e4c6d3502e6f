/*
 * Runs one blocking HTTP exchange with libcurl, gathering what the callbacks see in an Exchange on
 * the stack. The header callback reads the status and stops the transfer on anything but 200. The
 * body callback keeps at most kHttpMaxContent bytes, and the progress callback polls the caller's
 * abort flag. PerformHttpRequest then turns the libcurl code and the Exchange into an HttpResult.
 */
#include "framework/platform/HttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Vexa {
namespace {

// Shared by the three callbacks for one transfer; mAbort points at the caller's flag, which
// outlives the call.
struct Exchange {
    const std::atomic<bool>* mAbort = nullptr;
    int mStatus = 0;
    bool mStatusRejected = false;  // a status other than 200 stopped the transfer on purpose
    bool mTooLarge = false;
    std::string mContent;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    // Called once per header line, including the status line.
    size_t n = size * count;
    // The status line: "HTTP/1.x 200 OK" (any version), the code at index 9.
    if (n >= 12 && std::strncmp(data, "HTTP/", 5) == 0) {
        const char* space = static_cast<const char*>(std::memchr(data, ' ', n));
        if (space && space + 4 <= data + n) {
            ex->mStatus = std::atoi(std::string(space + 1, 3).c_str());
            if (ex->mStatus != 200) {
                ex->mStatusRejected = true;
                // Returning fewer bytes than given makes libcurl end with a write error, which
                // PerformHttpRequest checks for before it looks at the code.
                return 0;  // ends the transfer: nothing after a refusal is wanted
            }
        }
    }
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    size_t n = size * count;
    // Checked before appending, so the kept body never exceeds 16 MiB. Returning 0 fails the
    // transfer, and mTooLarge marks why.
    if (ex->mContent.size() + n > kHttpMaxContent) {
        ex->mTooLarge = true;
        return 0;
    }
    ex->mContent.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* ex = static_cast<Exchange*>(user);
    // A nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, which becomes Aborted.
    return ex->mAbort->load() ? 1 : 0;
}

// Case-insensitive prefix match. The name includes its colon, so "Accept:" does not match
// "Accept-Encoding: gzip".
bool HasHeader(const std::vector<std::string>& headers, const char* name) {
    size_t len = std::strlen(name);
    for (const std::string& h : headers)
        if (h.size() >= len && strncasecmp(h.c_str(), name, len) == 0) return true;
    return false;
}

HttpOutcome OutcomeOf(CURLcode code, CURL* curl) {
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK: return HttpOutcome::Aborted;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpOutcome::NoSuchHost;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return HttpOutcome::ConnectFailed;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_FAILED_INIT:
    case CURLE_URL_MALFORMAT:
    case CURLE_OUT_OF_MEMORY: return HttpOutcome::SetupFailed;
    case CURLE_OPERATION_TIMEDOUT: {
        // A timeout before the connection stood counts as a failed connect.
        curl_off_t connected = 0;
        // The connect time stays 0 until a connection was made.
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
        return connected == 0 ? HttpOutcome::ConnectFailed : HttpOutcome::SendFailed;
    }
    default: return HttpOutcome::SendFailed;
    }
}

} // namespace

HttpResult PerformHttpRequest(const HttpRequest& request, const std::atomic<bool>& abort,
                              int connectTimeoutSeconds) {
    static std::once_flag sGlobalInit;
    // curl_global_init is not thread-safe, so it runs once for the process.
    std::call_once(sGlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpResult result;
    // An abort raised before the call skips even creating the handle.
    if (abort) {
        result.mOutcome = HttpOutcome::Aborted;
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) return result;

    Exchange ex;
    ex.mAbort = &abort;
    std::string url = request.mScheme + "://" + request.mHost + ":" + std::to_string(request.mPort) + request.mPath;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, since it runs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeoutSeconds));
    // A server that stops answering for half a minute has gone.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ex);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ex);
    // Without this libcurl does not call the xferinfo function, so abort would go unseen.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ex);

    // The request's own headers go out as written; the library adds none of its own guesses.
    curl_slist* headers = nullptr;
    for (const std::string& h : request.mHeaders) headers = curl_slist_append(headers, h.c_str());
    // An empty "Name:" line makes libcurl drop its own header of that name. "Expect:" stops it
    // waiting for a 100-continue before it sends a body.
    if (!HasHeader(request.mHeaders, "Accept:")) headers = curl_slist_append(headers, "Accept:");
    if (!HasHeader(request.mHeaders, "Expect:")) headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    if (request.mMethod == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl reads the body from request.mBody during the transfer, and the explicit size
        // lets bytes of value zero through.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.mBody.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.mBody.size()));
    } else if (request.mMethod != "GET") {
        // Replaces only the method word; the body goes out only when mHasBody is set.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.mMethod.c_str());
        if (request.mHasBody) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.mBody.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.mBody.size()));
        }
    }

    CURLcode code = curl_easy_perform(curl);
    // Checked first because a refused status ends with a libcurl error code. The body, if any, is
    // dropped.
    if (ex.mStatusRejected) {
        result.mOutcome = HttpOutcome::Answered;
        result.mStatus = ex.mStatus;
    } else if (code == CURLE_OK) {
        result.mOutcome = HttpOutcome::Answered;
        result.mStatus = ex.mStatus;
        result.mContent = std::move(ex.mContent);
    } else {
        // The oversize write error is reported as SendFailed rather than through OutcomeOf.
        result.mOutcome = ex.mTooLarge ? HttpOutcome::SendFailed : OutcomeOf(code, curl);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace Vexa
