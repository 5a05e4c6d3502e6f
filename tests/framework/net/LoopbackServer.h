/*
 * Gives HTTP tests a real TCP peer on the loopback address. The constructor binds to a port the
 * system picks, and a background thread accepts connections one after another. For each one it
 * reads the request whole, stores it, and either sends the canned answer or holds the connection
 * silent. The test thread reads the port, the last request and the connection count while the
 * server thread writes them, through an atomic and a mutex. The destructor stops and joins the
 * thread before closing the listening socket.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// A one-connection-at-a-time HTTP server on 127.0.0.1 for tests: reads each request whole
// (headers and a Content-Length body), keeps its bytes and answers with a canned response.
// Every wait is bounded so a broken client cannot hang a test.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string response, bool answer = true, int lifetimeSeconds = 20)
        : mResponse(std::move(response)), mAnswer(answer), mLifetime(lifetimeSeconds) {
        mListen = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        // Zeroed, so sin_port is 0 and bind lets the system choose a free port, which getsockname
        // reads back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
        mPort = ntohs(addr.sin_port);
        listen(mListen, 4);
        // Started last, once mListen and mPort are set, since Serve uses them.
        mThread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        mStop = true;
        mThread.join();
        close(mListen);
    }
    int Port() const { return mPort; }
    std::string Received() {
        std::lock_guard<std::mutex> lock(mLock);
        return mReceived;
    }
    int Connections() const { return mConnections; }

private:
    void Serve() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(mLifetime);
        while (!mStop && std::chrono::steady_clock::now() < deadline) {
            pollfd p{mListen, POLLIN, 0};
            // A 20 ms wait, so mStop and the lifetime deadline are checked often.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(mListen, nullptr, nullptr);
            if (fd < 0) continue;
            // Counted before the request is read, so a test can see the connection while the
            // server is still reading or holding it silent.
            ++mConnections;
            std::string request = ReadRequest(fd);
            {
                std::lock_guard<std::mutex> lock(mLock);
                // Only the latest request is kept; each connection overwrites it.
                mReceived = request;
            }
            if (mAnswer) {
                // MSG_NOSIGNAL keeps a client that already hung up from raising SIGPIPE.
                send(fd, mResponse.data(), mResponse.size(), MSG_NOSIGNAL);
            } else {
                while (!mStop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Closing after the answer marks the end of a body sent without a length.
            close(fd);
        }
    }
    std::string ReadRequest(int fd) {
        std::string data;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!mStop && std::chrono::steady_clock::now() < deadline) {
            size_t headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                size_t want = headEnd + 4;
                size_t cl = data.find("Content-Length: ");
                // 16 is the length of 'Content-Length: '. The match must come before the blank
                // line, so body text is never taken for a header. A head ending at 100 with length
                // 9 needs 113 bytes.
                if (cl != std::string::npos && cl < headEnd) want += std::strtoul(data.c_str() + cl + 16, nullptr, 10);
                if (data.size() >= want) break;
            }
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            ssize_t n = recv(fd, buf, sizeof(buf), 0);
            // 0 means the client closed and below 0 an error; either ends the read with the bytes
            // that came.
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
        }
        return data;
    }

    std::string mResponse;
    bool mAnswer;
    int mLifetime;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::atomic<int> mConnections{0};
    std::mutex mLock;
    std::string mReceived;
    std::thread mThread;
};
