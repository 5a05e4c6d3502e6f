// Every test program runs without a display or a sound card unless the caller chose otherwise,
// and keeps its settings, player files, run files and caches in a folder of its own, never the user's.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char tmpl[] = "/tmp/zomlix-test-home-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) {
            mHome = dir;
            setenv("XDG_DATA_HOME", (mHome + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (mHome + "/config").c_str(), 1);
            setenv("XDG_STATE_HOME", (mHome + "/state").c_str(), 1);
            setenv("XDG_CACHE_HOME", (mHome + "/cache").c_str(), 1);
        }
    }
    ~HeadlessEnvironment() {
        std::error_code ec;
        if (!mHome.empty()) std::filesystem::remove_all(mHome, ec);
    }
    std::string mHome;
} gHeadlessEnvironment;

} // namespace
