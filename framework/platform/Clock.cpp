#include "framework/platform/Clock.h"

#include <chrono>
#include <thread>

namespace Vexa {
namespace {

class SystemClock final : public Clock {
public:
    uint32_t Now() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(int milliseconds) override {
        if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// Never destroyed: threads that outlive static destruction at exit may still ask for the time.
SystemClock* const gSystemClock = new SystemClock();
Clock* gClock = gSystemClock;

} // namespace

Clock& GetClock() { return *gClock; }
void SetClock(Clock* clock) { gClock = clock ? clock : gSystemClock; }

} // namespace Vexa
