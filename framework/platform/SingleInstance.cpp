/*
 * Lets one process per name run. The first instance holds an exclusive flock on a lock file in the
 * runtime folder and binds a datagram socket next to it. A later instance fails to get the lock,
 * sends one byte to that socket and reports failure. The holder reads such bytes with
 * PollNotified.
 */
#include "framework/platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <cstring>

#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

std::string SafeName(const std::string& name) {
    std::string out;
    // Any byte outside letters, digits, '-' and '_' becomes '_', so "My App!" gives "My_App_" and
    // an empty name gives "vexa".
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "vexa" : out;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    // The path and its terminating nul must fit in sun_path, and a longer path is refused.
    if (path.size() >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

SingleInstance::SingleInstance(const std::string& name) {
    std::string base = XdgRuntimeDir() + "/" + SafeName(name);
    mLockPath = base + ".lock";
    mSocketPath = base + ".sock";
}

SingleInstance::~SingleInstance() {
    // The socket file is removed only when this process bound it.
    if (mSocketFd >= 0) {
        ::close(mSocketFd);
        ::unlink(mSocketPath.c_str());
    }
    if (mLockFd >= 0) ::close(mLockFd);  // closing releases the lock
}

bool SingleInstance::Acquire() {
    if (mLockFd >= 0) return true;
    int fd = ::open(mLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // cannot tell: let this instance run rather than refuse to start
    // LOCK_NB makes a held lock fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        // Another instance holds the lock: ask it to come to the front.
        int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr;
        if (s >= 0 && FillAddress(mSocketPath, addr)) {
            // PollNotified never reads the byte's value, only that a datagram arrived.
            // MSG_DONTWAIT keeps a full socket from blocking the second instance.
            const char msg = 'N';
            ::sendto(s, &msg, 1, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        }
        if (s >= 0) ::close(s);
        return false;
    }
    mLockFd = fd;
    ::unlink(mSocketPath.c_str());  // left behind by a run that crashed; we hold the lock now
    int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un addr;
    // If the socket cannot be made or bound, this process still counts as the holder. PollNotified
    // then always returns false.
    if (s >= 0 && FillAddress(mSocketPath, addr) &&
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        mSocketFd = s;
    } else if (s >= 0) {
        ::close(s);
    }
    return true;
}

bool SingleInstance::PollNotified() {
    if (mSocketFd < 0) return false;
    bool any = false;
    char buf[16];
    while (::recv(mSocketFd, buf, sizeof(buf), MSG_DONTWAIT) > 0) any = true;
    return any;
}

} // namespace Vexa
