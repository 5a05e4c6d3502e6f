/*
 * Parses raw request text into an HttpRequest. It strips an optional scheme from the host, checks
 * the port range, splits the request line into method and path, gathers header lines up to the
 * empty line and takes what follows as the body.
 */
#include "framework/net/RequestText.h"

namespace Vexa {

bool ParseRequestText(const std::string& host, const std::string& text, int port, HttpRequest& out) {
    out = HttpRequest();
    out.mHost = host;
    for (const char* scheme : {"http", "https"}) {
        std::string prefix = std::string(scheme) + "://";
        if (host.compare(0, prefix.size(), prefix) == 0) {
            out.mScheme = scheme;
            out.mHost = host.substr(prefix.size());
        }
    }
    out.mPort = port;
    if (out.mHost.empty() || port <= 0 || port > 65535) return false;

    size_t lineEnd = text.find("\r\n");
    if (lineEnd == std::string::npos) return false;
    std::string requestLine = text.substr(0, lineEnd);
    size_t sp1 = requestLine.find(' ');
    size_t sp2 = sp1 == std::string::npos ? sp1 : requestLine.find(' ', sp1 + 1);
    // Example: for "GET /a HTTP/1.1", sp1=3 and sp2=6, and "HTTP/" must start at 7. If sp1 is
    // npos, sp2 is npos too, and sp1==0 rejects an empty method.
    if (sp1 == 0 || sp2 == std::string::npos || requestLine.compare(sp2 + 1, 5, "HTTP/") != 0) return false;
    out.mMethod = requestLine.substr(0, sp1);
    out.mPath = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    if (out.mPath.empty() || out.mPath[0] != '/') return false;

    size_t pos = lineEnd + 2;
    for (;;) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            // Headers without the closing empty line: take what there is, no body.
            if (pos < text.size()) out.mHeaders.push_back(text.substr(pos));
            return true;
        }
        // pos is left on the empty line, which is why the body starts two characters later.
        if (end == pos) break;
        out.mHeaders.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    // Example: "GET / HTTP/1.1\r\nA: b\r\n\r\nxyz" gives one header "A: b" and the body "xyz".
    // mHasBody is set even when the body is empty.
    out.mBody = text.substr(pos + 2);
    out.mHasBody = true;
    return true;
}

} // namespace Vexa
