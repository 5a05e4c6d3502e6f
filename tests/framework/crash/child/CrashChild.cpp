// Faults in the way its first argument names, with the crash reporter installed, so the tests can
// look at the report a real fault leaves behind.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "framework/app/VexaAppBase.h"
#include "framework/crash/CrashHandler.h"
#include "framework/platform/CrashSignals.h"
#include "framework/platform/Threads.h"

namespace {

std::string gMode;

class ChildApp : public Vexa::VexaAppBase {
public:
    ChildApp() {
        mProdName = "CrashChild";
        mProductVersion = "9.8";
    }
    std::string BuildDebugInfo() override {
        if (gMode == "fault-in-handler") {
            volatile int* volatile nowhere = nullptr;
            *nowhere = 2;
        }
        if (gMode == "hang-in-handler")
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return VexaAppBase::BuildDebugInfo();
    }
    void AddCrashReportFields(std::vector<std::pair<std::string, std::string>>& fields) override {
        fields.emplace_back("level", "3");
    }
};

// Not checked by the undefined-behaviour sanitizer: in a sanitizer build it would end the child
// before the write really faults.
__attribute__((noinline, no_sanitize("undefined"))) void WriteThroughNull() {
    volatile int* volatile target = nullptr;
    *target = 1;
}

// Uses up its thread's stack: each call keeps a block alive, and the limit is never reached.
volatile int gDepthLimit = 1 << 30;
__attribute__((noinline)) int Recurse(int depth) {
    volatile char block[4096];
    block[depth % sizeof(block)] = static_cast<char>(depth);
    return depth < gDepthLimit ? Recurse(depth + 1) + block[0] : 0;
}

__attribute__((noinline)) void ThrowUncaught() { throw std::runtime_error("the child gave up"); }

__attribute__((noinline)) void RunMode(ChildApp& app) {
    if (gMode == "null-write" || gMode == "fault-in-handler" || gMode == "hang-in-handler") WriteThroughNull();
    if (gMode == "abort") std::abort();
    if (gMode == "uncaught") ThrowUncaught();
    if (gMode == "overflow-in-thread") Vexa::StartThread([] { Recurse(0); }).join();
    if (gMode == "switch") {
        app.mCommandLineArgs = {"-crash"};
        app.ParseCommandLine();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (Vexa::IsCrashReportProcess(argc, argv)) return Vexa::RunCrashReportProcess();
    Vexa::InstallCrashReporter();
    Vexa::SetCrashCollectTimeout(1000);
    if (argc < 2) return 2;
    gMode = argv[1];
    if (argc > 2) Vexa::SetCrashReportHost(argv[2]);
    ChildApp app;
    RunMode(app);
    return 3;  // a mode that did not fault
}
