/*
 * Builds fake device folders under a temporary root and checks that HasGpuDevice reports a GPU
 * only for DRI render or card nodes or NVIDIA nodes. A bare DRI folder or other devices do not
 * count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/GpuDevice.h"

namespace fs = std::filesystem;

TEST(GpuDeviceTest, FoundByItsDeviceNodesOnly) {
    const struct {
        const char* what;
        std::vector<std::string> entries;  // files made under the device folder
        bool gpu;
    } cases[] = {
        {"nothing", {}, false},
        {"unrelated devices", {"null", "tty0", "dri/by-path-x", "input/event0"}, false},
        {"empty dri folder", {"dri/"}, false},
        {"render node", {"dri/renderD128"}, true},
        {"card node", {"dri/card0"}, true},
        {"NVIDIA device", {"nvidiactl", "nvidia0"}, true},
    };
    const fs::path root = fs::path(testing::TempDir()) / "gpu_device_test";
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const std::string& entry : c.entries) {
            const fs::path p = root / entry;
            // A trailing '/' makes an empty folder; other entries become one-byte files inside
            // their parent folders.
            fs::create_directories(entry.back() == '/' ? p : p.parent_path());
            if (entry.back() != '/') std::ofstream(p).put('\n');
        }
        EXPECT_EQ(Vexa::HasGpuDevice(root.string()), c.gpu) << c.what;
    }
    // A root that does not exist counts as no GPU.
    EXPECT_FALSE(Vexa::HasGpuDevice((root / "missing").string()));
    fs::remove_all(root);
}
