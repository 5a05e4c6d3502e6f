// A stand-in report server for the end-to-end tests, on 127.0.0.1 only.
//   report_sink serve PORTFILE BODYFILE SECONDS: writes its port, keeps the first request it gets
//     (answered 200) in BODYFILE, and ends then or after SECONDS.
//   report_sink attached BODYFILE FILE: succeeds when the request carries FILE's bytes as the
//     "demofile" part of the form.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "framework/net/LoopbackServer.h"

namespace {

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "serve") == 0) {
        int seconds = std::atoi(argv[4]);
        LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true, seconds);
        std::ofstream(argv[2]) << server.Port() << "\n";
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (server.Received().empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ofstream(argv[3], std::ios::binary) << server.Received();
        return server.Received().empty() ? 1 : 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "attached") == 0) {
        std::string body = ReadAll(argv[2]), file = ReadAll(argv[3]);
        std::string head = "Content-Disposition: form-data; name=\"demofile\"; filename=\"kestrap.dmo\"\r\n"
                           "Content-Type: application/octet-stream\r\n\r\n";
        size_t at = body.find(head);
        bool ok = !file.empty() && at != std::string::npos &&
                  body.compare(at + head.size(), file.size() + 2, file + "\r\n") == 0;
        std::cout << (ok ? "the demo is attached" : "the demo is not attached") << "\n";
        return ok ? 0 : 1;
    }
    std::cerr << "usage: report_sink serve PORTFILE BODYFILE SECONDS | attached BODYFILE FILE\n";
    return 2;
}
