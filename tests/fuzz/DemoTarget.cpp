// A demo file as playback reads it, then replayed: the application runs its frame loop on a fake
// clock while the recorded events, settings and file reads are fed back at their update counts.

#include <cstdint>
#include <string>

#include "framework/demo/Demo.h"
#include "tests/framework/app/TestApp.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

class DemoApp : public TestApp {
public:
    DemoApp() {
        mRegKey = "Fuzz\\Demo";
        mProductVersion = "1.0";  // what the seeds were recorded with
        mLoadingCompleteHandled = false;
        mLoadingFinished = true;
    }
    void ShowFatalError(const std::string&) override {}
};

FakeClock gClock;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Headless();
    setenv("XDG_CONFIG_HOME", Fuzz::ScratchFolder().c_str(), 1);
    setenv("XDG_STATE_HOME", Fuzz::ScratchFolder().c_str(), 1);
    Vexa::SetClock(&gClock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DemoApp app;
    Vexa::Demo& demo = *app.GetDemo();
    app.StartDemo();  // seeds the random generator; playback starts below, from the bytes
    demo.mPlaying = true;
    std::string error;
    if (!demo.LoadDemoBytes(data, size, error)) return 0;
    app.ReadSettings();
    app.mLastTime = gClock.mNow;
    for (int step = 0; step < 300 && !app.mShuttingDown; ++step) {
        bool updated = false;
        app.LoopStep(updated);
        gClock.Advance(20);
    }
    return 0;
}
