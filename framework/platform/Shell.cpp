#include "framework/platform/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Vexa {

bool ShellOpenUrl(const std::string& url) {
    if (url.empty()) return false;
    // Double fork through a shell-free spawn: xdg-open may linger, and we never wait for it.
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        pid_t child = 0;
        char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
        int rc = ::posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
        ::_exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Vexa
