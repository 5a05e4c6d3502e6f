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

namespace {

using namespace Vexa;

// A display whose initialisation answers with a result per form and whose presents can be made to fail.
class ScriptedDisplay : public NativeDisplay {
public:
    int InitDisplay(PlatformWindow*, int, int, bool windowed) override {
        ++mInits;
        return windowed ? mWindowedResult : mFullScreenResult;
    }
    bool Present() override { return mPresentWorks; }
    int mWindowedResult = RESULT_OK;
    int mFullScreenResult = RESULT_OK;
    bool mPresentWorks = true;
    int mInits = 0;
};

// Starting in one form, the display's answers decide where the game ends up: a full screen that cannot
// be set falls back to a window for the rest of the run (Alt+Enter no longer switches), a desktop
// that cannot show windows bars them.
TEST(ScreenModeTest, InitialisationResultsSwitchToTheOtherFormAndBarTheFailedOne) {
    struct Case {
        const char* what;
        bool windowed;
        int windowedResult, fullScreenResult;
        bool endsWindowed, barred, fullScreenFailed;
    } cases[] = {
        {"full screen refused (exclusive)", false, RESULT_OK, RESULT_EXCLUSIVE_FAIL, true, false, true},
        {"full screen refused (mode change)", false, RESULT_OK, RESULT_DISPCHANGE_FAIL, true, false, true},
        {"windows refused at this colour depth", true, RESULT_INVALID_COLORDEPTH, RESULT_OK, false, true, false},
        {"both fine, windowed", true, RESULT_OK, RESULT_OK, true, false, false},
    };
    for (const Case& c : cases) {
        TestApp app;
        auto* display = new ScriptedDisplay;
        display->mWindowedResult = c.windowedResult;
        display->mFullScreenResult = c.fullScreenResult;
        app.SetDisplay(display);
        app.mIsWindowed = c.windowed;
        app.CreateMainWindow();
        EXPECT_EQ(app.mIsWindowed, c.endsWindowed) << c.what;
        EXPECT_EQ(app.mIsPhysWindowed, c.endsWindowed) << c.what;
        EXPECT_EQ(app.mWindowedModeBarred, c.barred) << c.what;
        EXPECT_EQ(app.mFullScreenFailed, c.fullScreenFailed) << c.what;
        const int inits = display->mInits;
        app.WindowProc(kMainWindow, WM_SYSKEYDOWN, 13, 0);
        const bool switchable = !c.barred && !c.fullScreenFailed;
        EXPECT_EQ(display->mInits > inits, switchable) << c.what << ": Alt+Enter";
    }
}

// With neither form possible the game cannot show itself: it says why and ends instead of running on
// without a screen.
TEST(ScreenModeTest, NeitherFormPossibleEndsWithTheColourDepthMessage) {
    for (bool windowed : {true, false}) {
        EXPECT_EXIT(
            {
                TestApp app;
                auto* display = new ScriptedDisplay;
                display->mWindowedResult = RESULT_INVALID_COLORDEPTH;
                display->mFullScreenResult = RESULT_DISPCHANGE_FAIL;
                app.SetDisplay(display);
                app.mIsWindowed = windowed;
                app.CreateMainWindow();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), "Please set your desktop color depth to 16 bit.")
            << (windowed ? "starting windowed" : "starting in full screen");
    }
}

// A present that fails loses the display; initialising it again may tell that the window can no
// longer be shown at the desktop's depth (then the active game goes to full screen for good) or fail
// for a passing reason (then it stays lost and is tried again later).
TEST(ScreenModeTest, ALostDisplayIsReinitialisedAndItsResultDecidesTheForm) {
    FakeClock clock;
    SetClock(&clock);
    struct Case {
        const char* what;
        bool windowed, active;
        int windowedResult, fullScreenResult;
        bool endsWindowed, barred, lost;
    } cases[] = {
        {"window, depth refused, active", true, true, RESULT_INVALID_COLORDEPTH, RESULT_OK, false, true, true},
        {"window, depth refused, inactive", true, false, RESULT_INVALID_COLORDEPTH, RESULT_OK, true, false, true},
        {"full screen refused for now", false, true, RESULT_OK, RESULT_EXCLUSIVE_FAIL, false, false, true},
        {"window, initialised again", true, true, RESULT_OK, RESULT_OK, true, false, true},
    };
    for (const Case& c : cases) {
        TestApp app;
        auto* display = new ScriptedDisplay;
        app.SetDisplay(display);
        app.mIsWindowed = c.windowed;
        app.CreateMainWindow();
        app.mActive = c.active;
        display->mWindowedResult = c.windowedResult;
        display->mFullScreenResult = c.fullScreenResult;
        display->mPresentWorks = false;
        clock.Advance(1000);
        const int inits = display->mInits;
        app.PresentScreen();
        EXPECT_TRUE(app.mDisplayLost) << c.what;
        EXPECT_GT(display->mInits, inits) << c.what << ": initialised again";
        EXPECT_EQ(app.mIsPhysWindowed, c.endsWindowed) << c.what;
        EXPECT_EQ(app.mWindowedModeBarred, c.barred) << c.what;
        EXPECT_FALSE(app.mFullScreenFailed) << c.what << ": a failure on the way is no verdict";

        display->mPresentWorks = true;
        display->mWindowedResult = display->mFullScreenResult = RESULT_OK;
        app.PresentScreen();
        EXPECT_FALSE(app.mDisplayLost) << c.what << ": a present that works again";
    }
    SetClock(nullptr);
}

} // namespace
