// Every test program runs without a display or a sound card unless the caller chose otherwise.
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} gHeadlessEnvironment;

} // namespace
