#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/TestApp.h"

namespace {

struct ConfigFolder {
    ConfigFolder() {
        char tmpl[] = "/tmp/vexa-3dswitch-XXXXXX";
        mRoot = mkdtemp(tmpl);
        setenv("XDG_CONFIG_HOME", mRoot.c_str(), 1);
    }
    ~ConfigFolder() {
        unsetenv("XDG_CONFIG_HOME");
        std::system(("rm -rf " + mRoot).c_str());
    }
    std::string mRoot;
};

uint32_t ScreenPixel(TestApp& app, int x, int y) {
    auto* screen = dynamic_cast<Vexa::MemoryImage*>(app.mWidgetManager->mImage);
    return screen ? screen->GetBits()[y * screen->mWidth + x] : 0;
}

// Without a window that can take a graphics card's renderer, 3D cannot start: the game goes on in
// software with its picture, and the switch counts as a change of this run.
TEST(ThreeDSwitchTest, AFailingSwitchOnFallsBackToSoftwareKeepingThePicture) {
    ConfigFolder config;
    TestApp app;
    app.mRegKey = "Quillmoth\\ThreeDSwitchTest";
    app.mWidth = 320;
    app.mHeight = 200;
    app.CreateMainWindow();
    ASSERT_NE(app.mWidgetManager->mImage, nullptr);
    app.mWidgetManager->mImage->FillRect(Vexa::Rect(10, 10, 50, 50), Vexa::Color(200, 30, 90), 0);

    app.SetThreeD(true, true);
    EXPECT_FALSE(app.mIs3D);
    EXPECT_FALSE(app.mDisplay->Is3D());
    EXPECT_TRUE(app.m3DChanged);
    ASSERT_NE(app.mWidgetManager->mImage, nullptr) << "a screen to draw on again";
    EXPECT_EQ(ScreenPixel(app, 30, 30), 0xFFC81E5Au);
    EXPECT_EQ(ScreenPixel(app, 100, 100), 0xFF000000u);
}

// "Is3D" stored by the player decides, over the game's wish to decide automatically.
TEST(ThreeDSwitchTest, AStoredChoiceOverridesTheAutomaticDecision) {
    struct Case {
        int mStored;  // -1: nothing stored
        bool mAuto, mUserDecided, mChanged;
    };
    const Case cases[] = {
        {-1, true, false, false},
        {0, false, true, false},
        // Asked for, but no card here: 3D falls back and the run remembers the change.
        {1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mStored);
        ConfigFolder config;
        TestApp app;
        app.mRegKey = "Quillmoth\\ThreeDSwitchTest";
        app.mAutoEnable3D = true;
        if (c.mStored >= 0) app.WriteRegBool("Is3D", c.mStored == 1);
        app.CreateMainWindow();
        EXPECT_EQ(app.mAutoEnable3D, c.mAuto);
        EXPECT_EQ(app.mUserDecided3D, c.mUserDecided);
        EXPECT_FALSE(app.mDisplay->Is3D());
        EXPECT_EQ(app.m3DChanged, c.mChanged);
        EXPECT_NE(app.mWidgetManager->mImage, nullptr);
    }
}

} // namespace
