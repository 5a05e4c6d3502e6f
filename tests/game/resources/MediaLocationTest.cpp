/*
 * Checks how LocateMedia chooses a media folder from the program folder, an install path relative
 * to it and an optional override. Each case builds its folders and files under a fresh temporary
 * root and calls LocateMedia with root/bin. It then compares the chosen folder and whether that
 * folder was judged to be an installed layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/resources/MediaLocation.h"

namespace {

namespace fs = std::filesystem;

TEST(MediaLocationTest, BuildTreeBeforeInstallLayoutAndOverrideBeforeBoth) {
    struct Case {
        const char* what;
        std::vector<std::string> folders;  // made below a fresh root; "bin" is the program folder
        std::vector<std::string> files;
        // Empty means no override; any other value is taken relative to the root.
        std::string override;
        std::string expected;  // relative to the root
        bool installed;
    };
    // A candidate counts when it holds a media folder or a media.vur file. bin is preferred to
    // share/zomlix, and a share folder holding neither falls back to bin.
    const Case cases[] = {
        {"media folder beside the program", {"bin/media"}, {}, "", "bin", false},
        {"archive alone beside the program", {"bin"}, {"bin/media.vur"}, "", "bin", false},
        {"installed under the prefix", {"bin", "share/zomlix/media"}, {}, "", "share/zomlix", true},
        {"installed archive alone", {"bin", "share/zomlix"}, {"share/zomlix/media.vur"}, "", "share/zomlix", true},
        {"a build tree wins over an install beside it", {"bin/media", "share/zomlix/media"}, {}, "", "bin", false},
        {"an empty share folder is no install", {"bin", "share/zomlix"}, {}, "", "bin", false},
        {"the override wins", {"bin/media", "share/zomlix/media"}, {}, "dev", "dev", false},
    };
    for (const Case& c : cases) {
        char tmpl[] = "/tmp/zomlix-location-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        const std::string root = tmpl;
        for (const std::string& folder : c.folders) fs::create_directories(root + "/" + folder);
        for (const std::string& file : c.files) std::ofstream(root + "/" + file) << "x";
        // The override folder is never created, yet the last case still expects it to be chosen.
        const std::string override = c.override.empty() ? "" : root + "/" + c.override;
        const MediaLocation found = LocateMedia(root + "/bin", "../share/zomlix", override);
        EXPECT_EQ(found.folder, root + "/" + c.expected) << c.what;
        EXPECT_EQ(found.installed, c.installed) << c.what;
        fs::remove_all(root);
    }
}

} // namespace
