#pragma once

#include <cstddef>

namespace Vexa {

// Fills buf with the application's part of a report and returns its size. Runs inside the fault
// handler where nothing is safe: it is guarded, so a second fault or a hang (bounded to a few
// seconds) only leaves the block out.
using CrashBlockCollector = size_t (*)(char* buf, size_t capacity);

// Installs the fault handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP on an alternate
// stack) and the handler of uncaught exceptions. On a fault the facts are captured, the collector
// runs, and this same program is started again as "<program> <reportSwitch>" with the facts on its
// standard input; the faulting process waits for it, then ends by the signal it received.
void InstallCrashHandlers(const char* reportSwitch, CrashBlockCollector collector);
// Gives the calling thread an alternate signal stack of its own, so a fault that has used up its
// stack is still reported; it is given back when the thread ends. Threads started through
// StartThread (framework/platform/Threads.h) have one from their start.
void PrepareCrashStackForThisThread();
// How long the collector may take before it is given up, in milliseconds.
void SetCrashCollectTimeout(int milliseconds);

// True when the handlers are installed in this process.
bool CrashHandlersInstalled();

} // namespace Vexa
