#pragma once

#include <string>

#include "framework/platform/HttpClient.h"

namespace Vexa {

// Splits raw request text ("METHOD path HTTP/1.x", header lines, an empty line, the body) into
// the parts the network layer sends. The host may carry "http://" or "https://" in front.
// False when the request line is missing or malformed.
bool ParseRequestText(const std::string& host, const std::string& text, int port, HttpRequest& out);

} // namespace Vexa
