/*
 * Checks small platform services: the single-instance lock and its notice to the running instance,
 * and message boxes without a display. It also covers capture of formatted debug output and the
 * mapping of window positions back into a scaled, centred picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/SingleInstance.h"

namespace {

TEST(SingleInstanceTest, SecondInstanceIsRefusedAndNotifiesTheFirst) {
    char tmpl[] = "/tmp/vexa-run-XXXXXX";
    // A fresh runtime folder keeps each test's instance locks apart from any others.
    setenv("XDG_RUNTIME_DIR", mkdtemp(tmpl), 1);
    Vexa::SingleInstance first("Zomlix!Mutex");
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(first.PollNotified());
    {
        Vexa::SingleInstance second("Zomlix!Mutex");
        EXPECT_FALSE(second.Acquire());
    }
    // The refused second instance leaves one notice for the first, and reading it clears it.
    EXPECT_TRUE(first.PollNotified());
    EXPECT_FALSE(first.PollNotified());
    // Locks are per name, so another name is still free.
    Vexa::SingleInstance other("OtherProductMutex");
    EXPECT_TRUE(other.Acquire());
}

TEST(SingleInstanceTest, LockIsFreedWhenTheInstanceEnds) {
    char tmpl[] = "/tmp/vexa-run-XXXXXX";
    setenv("XDG_RUNTIME_DIR", mkdtemp(tmpl), 1);
    { Vexa::SingleInstance first("P"); ASSERT_TRUE(first.Acquire()); }
    Vexa::SingleInstance again("P");
    // Destroying the holder released the lock.
    EXPECT_TRUE(again.Acquire());
}

TEST(MessageBoxTest, HeadlessAnswersTheDefaultAtOnce) {
    // With the dummy video driver no box can be shown, so the first button of each set is answered
    // at once.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(Vexa::PlatformMessageBox("text", "caption", Vexa::MB_YESNO | Vexa::MB_ICONQUESTION), Vexa::IDYES);
    EXPECT_EQ(Vexa::PlatformMessageBox("text", "caption", Vexa::MB_RETRYCANCEL), Vexa::IDRETRY);
    EXPECT_EQ(Vexa::PlatformMessageBox("text", "FATAL ERROR", Vexa::MB_ICONERROR), Vexa::IDOK);
}

TEST(DebugOutputTest, CaptureSeesFormattedLines) {
    std::vector<std::string> lines;
    Vexa::SetDebugOutputCapture([&](const std::string& s) { lines.push_back(s); });
    Vexa::DebugOutputF("Update Count  = %d\r\n", 42);
    // The capture holds a reference to lines, so it is removed before the asserts and before lines
    // ends.
    Vexa::SetDebugOutputCapture(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Update Count  = 42\r\n");
}

} // namespace

namespace {

// Window positions back to the 800 x 600 picture, framed (1:1) and on desktops of other shapes
// where the picture is scaled and centred between bars.
TEST(PictureMappingTest, WindowPositionsMapBackIntoThePicture) {
    const struct {
        int winW, winH, wx, wy, px, py;
    } kCases[] = {
        {800, 600, 0, 0, 0, 0},        {800, 600, 799, 599, 799, 599},  // framed: unchanged
        {1280, 1024, 640, 512, 400, 300},                               // 1280 x 960 between bars of 32
        {1280, 1024, 0, 32, 0, 0},     {1280, 1024, 1279, 991, 799, 599},
        {1280, 1024, 640, 31, 400, -1}, {1280, 1024, 640, 992, 400, 600},  // on the bars: outside
        {1920, 1080, 240, 0, 0, 0},    {1920, 1080, 1679, 1079, 799, 599},  // 1440 x 1080 between side bars
        {1920, 1080, 239, 540, -1, 300}, {1920, 1080, 1680, 540, 800, 300},
        {1600, 1200, 800, 600, 400, 300},                                // same shape, doubled
    };
    for (const auto& c : kCases) {
        int px = 0, py = 0;
        // For 1280 x 1024 the scale is 1280/800 = 1.6, giving 960 rows and bars of (1024 − 960)/2
        // = 32. For 1920 x 1080 it is 1080/600 = 1.8, giving 1440 columns and side bars of 240, so
        // x 1679 maps to (1679 − 240)/1.8 ≈ 799.4 and becomes 799. Positions on the bars map
        // outside 0..799 and 0..599 rather than being clamped.
        Vexa::PlatformWindow::MapToPicture(c.winW, c.winH, 800, 600, c.wx, c.wy, px, py);
        EXPECT_EQ(px, c.px) << c.winW << "x" << c.winH << " at " << c.wx << "," << c.wy;
        EXPECT_EQ(py, c.py) << c.winW << "x" << c.winH << " at " << c.wx << "," << c.wy;
    }
}

} // namespace
