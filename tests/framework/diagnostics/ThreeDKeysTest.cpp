/*
 * Swaps in a display that can switch to 3D, refuse to start 3D, report or hide its memory, and
 * count InitDisplay calls. Shift+F8 toggles 3D by initialising the display again, and falls back
 * to software when 3D will not start. F8 alone only builds the info text.
 */
#include <gtest/gtest.h>

#include "framework/diagnostics/Diagnostics.h"
#include "tests/framework/diagnostics/DiagnosticsFixture.h"

namespace {

// Windows virtual-key code of F8.
enum { F8 = 119 };

// A display that can be switched to 3D (or refuses to start it) and knows its memory.
class ThreeDDisplay : public ScreenDisplay {
public:
    using ScreenDisplay::ScreenDisplay;
    bool Is3D() override { return m3D; }
    void Set3D(bool on) override { m3D = on; }
    int InitDisplay(Vexa::PlatformWindow*, int, int, bool) override {
        ++mInits;
        // Fails only when starting in 3D with refusal switched on.
        return m3D && mRefuse3D ? Vexa::RESULT_UNKNOWN : Vexa::RESULT_OK;
    }
    Vexa::ThreeDVerdict Get3DVerdict() override { return Vexa::ThreeDVerdict::kSupported; }
    void GetVideoMemory(int& freeKB, int& totalKB) override {
        freeKB = 123456;
        // A total of -1 stands for unknown memory, shown as "?".
        totalKB = mKnowsMemory ? 2097152 : -1;
    }
    int64_t GetTextureMemoryKB() override { return 4096; }
    bool m3D = false;
    bool mRefuse3D = false;
    bool mKnowsMemory = true;
    int mInits = 0;
};

class ThreeDKeysTest : public DiagnosticsTest {
protected:
    void SetUp() override {
        DiagnosticsTest::SetUp();
        // Replaces the fixture's display, and points the widget manager at the new screen image
        // too.
        threeD = new ThreeDDisplay(clock, app.get(), 200, 150);
        app->SetDisplay(threeD);
        app->GetWidgetManager()->SetScreenImage(threeD->GetScreenImage());
    }
    ThreeDDisplay* threeD = nullptr;
};

TEST_F(ThreeDKeysTest, ShiftF8SwitchesThreeDWithAFreshDisplayAndFallsBackWhenItCannotStart) {
    // Switching on initialises the display once; switching off again makes it twice.
    EXPECT_TRUE(Press(F8, true));
    EXPECT_TRUE(threeD->m3D);
    EXPECT_TRUE(app->mIs3D);
    EXPECT_TRUE(app->m3DChanged);
    EXPECT_EQ(threeD->mInits, 1);
    EXPECT_TRUE(Press(F8, true));
    EXPECT_FALSE(app->mIs3D);
    EXPECT_EQ(threeD->mInits, 2);

    threeD->mRefuse3D = true;
    // The 3D attempt fails (third init) and a software retry follows (fourth), leaving 3D off.
    EXPECT_TRUE(Press(F8, true));
    EXPECT_FALSE(threeD->m3D) << "back to software";
    EXPECT_FALSE(app->mIs3D);
    EXPECT_EQ(threeD->mInits, 4);
    // After the fallback the widget manager draws into the display's screen image.
    EXPECT_EQ(app->GetWidgetManager()->mImage, threeD->GetScreenImage());
}

TEST_F(ThreeDKeysTest, F8ShowsModeVerdictAndMemory) {
    threeD->m3D = true;
    EXPECT_TRUE(Press(F8));
    EXPECT_EQ(threeD->mInits, 0) << "only shown";
    // Lines end in CRLF and the numbers take thousands separators.
    EXPECT_EQ(app->GetDiagnostics().ThreeDInfoText(),
              "3D-Mode is ON (3D is Supported on this system)\r\n\r\n"
              "Video Memory: 123,456/2,097,152 KB\r\n\r\n"
              "Texture Memory: 4,096 KB\r\n");
    threeD->mKnowsMemory = false;
    threeD->m3D = false;
    EXPECT_EQ(app->GetDiagnostics().ThreeDInfoText(),
              "3D-Mode is OFF (3D is Supported on this system)\r\n\r\n"
              "Video Memory: 123,456/? KB\r\n\r\n"
              "Texture Memory: 4,096 KB\r\n");
}

} // namespace
