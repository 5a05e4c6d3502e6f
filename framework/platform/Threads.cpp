/*
 * Runs the crash-stack preparation on each new thread before its body starts.
 */
#include "framework/platform/Threads.h"

#include "framework/platform/CrashSignals.h"

namespace Vexa {

std::thread StartThread(std::function<void()> body) {
    return std::thread([body = std::move(body)] {
        PrepareCrashStackForThisThread();
        body();
    });
}

} // namespace Vexa
