#include "framework/platform/CrashSignals.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <setjmp.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "framework/platform/CrashFacts.h"

extern char** environ;

namespace Vexa {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
constexpr size_t kAltStackSize = 256 * 1024;
constexpr size_t kAppBlockCapacity = 1 << 20;

// Everything the handler touches is set up beforehand: no allocation happens in the safe part.
CrashFacts sFacts;
char* sAppBlock = nullptr;
const char* sReportSwitch = nullptr;
CrashBlockCollector sCollector = nullptr;
std::atomic<int> sCrashingThread{0};
std::atomic<bool> sInstalled{false};
volatile sig_atomic_t sInGuard = 0;
sigjmp_buf sGuardJump;
int sCollectTimeoutMs = 4000;
char sUncaught[sizeof(CrashFacts::mUncaught)];

int ThreadId() { return static_cast<int>(syscall(SYS_gettid)); }

void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= static_cast<size_t>(n);
    }
}

void SayOnStderr(const char* text) { WriteAll(2, text, std::strlen(text)); }

// Ends the process by the signal it received, with the system's own action.
[[noreturn]] void DieBy(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    syscall(SYS_tgkill, getpid(), ThreadId(), sig);
    _exit(128 + sig);  // only when the signal was somehow ignored
}

void CaptureRegisters(const ucontext_t* uc) {
#if defined(__x86_64__)
    const greg_t* g = uc->uc_mcontext.gregs;
    static constexpr int kOrder[CrashFacts::kRegCount] = {REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI,
                                                           REG_RBP, REG_RSP, REG_R8,  REG_R9,  REG_R10, REG_R11,
                                                           REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP, REG_EFL};
    for (int i = 0; i < CrashFacts::kRegCount; ++i) sFacts.mRegs[i] = static_cast<uint64_t>(g[kOrder[i]]);
    // CS, GS and FS (and SS on current kernels) are packed into one word of the context.
    uint64_t packed = static_cast<uint64_t>(g[REG_CSGSFS]);
    sFacts.mSegs[CrashFacts::CS] = static_cast<uint16_t>(packed);
    sFacts.mSegs[CrashFacts::GS] = static_cast<uint16_t>(packed >> 16);
    sFacts.mSegs[CrashFacts::FS] = static_cast<uint16_t>(packed >> 32);
    sFacts.mSegs[CrashFacts::SS] = static_cast<uint16_t>(packed >> 48);
    // DS and ES are not saved with the context; user code never changes them, so read them here.
    uint16_t ds = 0, es = 0;
    asm volatile("mov %%ds, %0" : "=r"(ds));
    asm volatile("mov %%es, %0" : "=r"(es));
    sFacts.mSegs[CrashFacts::DS] = ds;
    sFacts.mSegs[CrashFacts::ES] = es;
    sFacts.mInstruction = sFacts.mRegs[CrashFacts::RIP];
#else
    (void)uc;
#endif
}

// The stack as return addresses, starting at the faulting instruction. The unwinder steps through
// the signal frame, so the frames of the handler itself are cut off where the instruction appears.
void CaptureFrames() {
    void* raw[CrashFacts::kMaxFrames + 8];
    int n = backtrace(raw, static_cast<int>(sizeof(raw) / sizeof(raw[0])));
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (reinterpret_cast<uint64_t>(raw[i]) == sFacts.mInstruction) {
            start = i;
            break;
        }
    uint32_t count = 0;
    if (start < 0) {
        if (sFacts.mInstruction) sFacts.mFrames[count++] = sFacts.mInstruction;
        start = n > 2 ? 2 : n;  // this function and the handler
    }
    for (int i = start; i < n && count < CrashFacts::kMaxFrames; ++i)
        sFacts.mFrames[count++] = reinterpret_cast<uint64_t>(raw[i]);
    sFacts.mFrameCount = count;
}

void OnWatchdog(int, siginfo_t*, void*) {
    if (sInGuard && ThreadId() == sCrashingThread.load()) {
        sInGuard = 0;
        siglongjmp(sGuardJump, 2);
    }
}

// Runs the collector with a watchdog aimed at this thread; a fault inside it comes back here too.
void CollectGuarded() {
    if (!sCollector || !sAppBlock) return;
    struct sigaction wd {};
    wd.sa_sigaction = OnWatchdog;
    wd.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&wd.sa_mask);
    sigaction(SIGALRM, &wd, nullptr);
    timer_t timer{};
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = SIGALRM;
    ev._sigev_un._tid = ThreadId();
    bool timed = timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0;
    if (timed) {
        itimerspec due{};
        due.it_value.tv_sec = sCollectTimeoutMs / 1000;
        due.it_value.tv_nsec = static_cast<long>(sCollectTimeoutMs % 1000) * 1000000L;
        timer_settime(timer, 0, &due, nullptr);
    }
    if (sigsetjmp(sGuardJump, 1) == 0) {
        sInGuard = 1;
        sFacts.mAppBlockSize = static_cast<uint32_t>(sCollector(sAppBlock, kAppBlockCapacity));
        sInGuard = 0;
    } else {
        sFacts.mAppFactsFailed = 1;
        sFacts.mAppBlockSize = 0;
    }
    if (timed) timer_delete(timer);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif

// Starts this program again as the report process and hands it the facts; waits for it.
void RunReportProcess() {
    signal(SIGPIPE, SIG_IGN);
    // Neither end may stay open in the report process: a write end held there would leave it
    // waiting for facts forever when this process dies before it has sent them.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    char arg0[] = "crash-report";
    char* argv[] = {arg0, const_cast<char*>(sReportSwitch), nullptr};
    // vfork is called right here, never from a helper that would return into the shared stack.
    // The address sanitizer's wrapper of it clears the shadow of the stack between the caller and
    // the stack's top, which from an alternate signal stack faults: its builds copy the process.
#if defined(__SANITIZE_ADDRESS__)
    pid_t child = fork();
#else
    pid_t child = vfork();
#endif
    if (child == 0) {
        if (fds[0] == 0) fcntl(0, F_SETFD, 0);
        else dup2(fds[0], 0);
        // The report belongs to this run: killed from outside, its window goes with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execve("/proc/self/exe", argv, environ);
        _exit(127);
    }
    close(fds[0]);
    if (child < 0) {
        close(fds[1]);
        return;
    }
    WriteAll(fds[1], &sFacts, sizeof(sFacts));
    if (sFacts.mAppBlockSize) WriteAll(fds[1], sAppBlock, sFacts.mAppBlockSize);
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void OnFault(int sig, siginfo_t* info, void* context) {
    int self = ThreadId();
    int expected = 0;
    if (!sCrashingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            // A fault inside the handler's own work.
            if (sInGuard) {
                sInGuard = 0;
                siglongjmp(sGuardJump, 1);
            }
            SayOnStderr("A second fault while reporting a crash; ending at once.\n");
            DieBy(sig);
        }
        // Another thread is already reporting; it ends the process. Wait without spinning.
        for (;;) pause();
    }
    sFacts.mSignal = sig;
    sFacts.mCode = info ? info->si_code : 0;
    sFacts.mFaultAddress = info ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
    sFacts.mPid = getpid();
    sFacts.mThreadId = self;
    if (context) CaptureRegisters(static_cast<const ucontext_t*>(context));
    CaptureFrames();
    std::memcpy(sFacts.mUncaught, sUncaught, sizeof(sUncaught));
    SayOnStderr("The program faulted; writing a crash report.\n");
    CollectGuarded();
    RunReportProcess();
    DieBy(sig);
}

// Uncaught exceptions: note what was thrown, then abort so the fault handler reports it.
void OnTerminate() {
    const char* type = "unknown type";
    char* demangled = nullptr;
    if (std::type_info* t = abi::__cxa_current_exception_type()) {
        int status = 0;
        demangled = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
        type = demangled ? demangled : t->name();
    }
    const char* what = "";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    std::snprintf(sUncaught, sizeof(sUncaught), "%s%s%s", type, *what ? ": " : "", what);
    std::free(demangled);
    std::abort();
}

} // namespace

namespace {

// Gives the calling thread a fresh alternate signal stack; null when it could not be made.
void* MapAlternateStack() {
    void* mem = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return nullptr;
    stack_t ss{};
    ss.ss_sp = mem;
    ss.ss_size = kAltStackSize;
    if (sigaltstack(&ss, nullptr) == 0) return mem;
    munmap(mem, kAltStackSize);
    return nullptr;
}

// A thread's own alternate stack, given back when the thread ends.
struct ThreadAltStack {
    void* mMemory = nullptr;
    ~ThreadAltStack() {
        if (!mMemory) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(mMemory, kAltStackSize);
    }
};
thread_local ThreadAltStack tAltStack;

} // namespace

void PrepareCrashStackForThisThread() {
    // A thread that has one (the sanitizer's runtime gives each thread its own) keeps it.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
    tAltStack.mMemory = MapAlternateStack();
}

void InstallCrashHandlers(const char* reportSwitch, CrashBlockCollector collector) {
    sReportSwitch = reportSwitch;
    sCollector = collector;
    if (!sAppBlock) {
        void* mem = mmap(nullptr, kAppBlockCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem != MAP_FAILED) sAppBlock = static_cast<char*>(mem);
    }
    // The unwinder loads on first use; do that now, not inside the handler.
    void* warm[2];
    backtrace(warm, 2);
    // The main thread's stays for the whole run, through the destruction of statics.
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE)) MapAlternateStack();
    struct sigaction sa {};
    sa.sa_sigaction = OnFault;
    // SA_NODEFER lets a fault inside the handler reach it again, to be recognised, not to hang.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) sigaction(sig, &sa, nullptr);
    std::set_terminate(OnTerminate);
    sInstalled = true;
}

void SetCrashCollectTimeout(int milliseconds) { sCollectTimeoutMs = milliseconds; }

bool CrashHandlersInstalled() { return sInstalled; }

} // namespace Vexa
