#pragma once

#include <functional>
#include <string>

namespace Vexa {

// One running instance per product: a flock'ed lock file plus a Unix socket. A second instance
// finds the lock held, pokes the socket so the first one comes to the front, and gives up.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process holds the lock. False means another instance runs (it has been notified).
    bool Acquire();
    // Non-blocking: true once for each notification another instance sent since the last call.
    bool PollNotified();

private:
    std::string mLockPath;
    std::string mSocketPath;
    int mLockFd = -1;
    int mSocketFd = -1;
};

} // namespace Vexa
