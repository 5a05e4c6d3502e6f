#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/graphics/Image.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/TestApp.h"

namespace {

using Vexa::PlatformWindow;

// Switching to full screen and back replaces the window: each new one must be shown, in the right
// form, with a fresh 800 x 600 screen image, and the stored mode must follow.
TEST(ScreenModeTest, SwitchingShowsTheNewWindowInItsFormAndTheSettingFollows) {
    char tmpl[] = "/tmp/vexa-screenmode-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    {
        TestApp app;
        app.mRegKey = "Quillmoth\\ScreenModeTest";
        app.mWidth = 800;
        app.mHeight = 600;
        app.CreateMainWindow();
        if (!app.mWindow || !app.mWindow->IsValid()) GTEST_SKIP() << "no video driver";
        app.mWindow->Show();
        int stored = -1;

        app.ChangeScreenMode(false);
        ASSERT_NE(app.mWindow, nullptr);
        EXPECT_TRUE(app.mWindow->IsFullScreen());
        EXPECT_TRUE(app.mWindow->IsShown());
        EXPECT_FALSE(app.mIsWindowed);
        EXPECT_FALSE(app.mIsPhysWindowed);
        ASSERT_NE(app.mWidgetManager->mImage, nullptr);
        EXPECT_EQ(app.mWidgetManager->mImage->GetWidth(), 800);
        EXPECT_EQ(app.mWidgetManager->mImage->GetHeight(), 600);
        app.WriteSettings();
        EXPECT_TRUE(app.ReadRegInt("ScreenMode", stored));
        EXPECT_EQ(stored, 1);

        app.ChangeScreenMode(true);
        EXPECT_FALSE(app.mWindow->IsFullScreen());
        EXPECT_TRUE(app.mWindow->IsShown());
        EXPECT_TRUE(app.mIsPhysWindowed);
        int w = 0, h = 0;
        app.mWindow->GetSize(w, h);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
        app.WriteSettings();
        EXPECT_TRUE(app.ReadRegInt("ScreenMode", stored));
        EXPECT_EQ(stored, 0);
    }
    unsetenv("XDG_CONFIG_HOME");
    std::system(("rm -rf " + root).c_str());
}

} // namespace
