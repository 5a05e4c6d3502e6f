// A server's answer as the report upload receives it: the bytes are served as the whole response
// of a loopback server, read through the program's own transfer, and its state and content used.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/net/HTTPTransfer.h"

namespace {

int ListeningSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        std::abort();
    port = ntohs(addr.sin_port);
    return fd;
}

// One connection: the request is read up to its blank line (bounded in time and size), then the
// answer is sent and the connection closed, so the client always sees the end of it.
void ServeOnce(int listenFd, const std::string& answer) {
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    timeval wait{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n <= 0) break;
        request.append(buf, size_t(n));
    }
    size_t sent = 0;
    while (sent < answer.size()) {
        ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    shutdown(fd, SHUT_WR);
    close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int port = 0;
    static const int listenFd = ListeningSocket(port);
    if (size > 1 << 20) return 0;
    const std::string answer(reinterpret_cast<const char*>(data), size);
    std::thread server(ServeOnce, listenFd, answer);
    int state;
    std::string content;
    {
        Vexa::HTTPTransfer transfer;
        transfer.SendRequestString("127.0.0.1", "GET /report HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", port);
        transfer.WaitFinished();
        state = transfer.GetResultCode();
        content = transfer.GetContent();
    }
    server.join();
    // Only a finished transfer's states can come back, and only a success carries content.
    if (state < Vexa::HTTPTransfer::kSuccess || state > Vexa::HTTPTransfer::kSendFailed ||
        state == Vexa::HTTPTransfer::kNotStarted || state == Vexa::HTTPTransfer::kInProgress ||
        (state != Vexa::HTTPTransfer::kSuccess && !content.empty()))
        std::abort();
    return 0;
}
