#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/PlatformWindow.h"
#include "tests/framework/app/TestApp.h"

namespace {

// The window takes its icon from the named picture when the window is made; a name that loads
// nothing leaves the window system's default.
TEST(WindowIconTest, TheNamedPictureBecomesTheIconAndAMissingOneIsReported) {
    char tmpl[] = "/tmp/vexa-icon-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    std::vector<uint32_t> pixels(32 * 32, 0xFFE8742A);
    ASSERT_TRUE(Vexa::ImageLib::WritePNG(root + "/icon.rc2", pixels.data(), 32, 32));
    const struct {
        std::string name;
        bool shown;
    } cases[] = {{root + "/icon", true}, {root + "/missing", false}, {"", false}};
    for (const auto& c : cases) {
        TestApp app;
        app.mWindowIconImage = c.name;
        app.CreateMainWindow();
        if (!app.mWindow || !app.mWindow->IsValid()) GTEST_SKIP() << "no video driver";
        EXPECT_EQ(app.ApplyWindowIcon(), c.shown) << c.name;
    }
    std::system(("rm -rf " + root).c_str());
}

} // namespace
