/*
 * Checks window placement and mouse capture. The pure placement functions are called with set work
 * areas. TestApp's WindowProc is driven with button and Alt+Enter messages to observe capture and
 * the windowed-mode switch.
 */
#include <gtest/gtest.h>

#include "framework/app/WindowPlacement.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

TEST(WindowRulesTest, FramedWindowIsCentredOrKeptFourPixelsInsideTheWorkArea) {
    // The area is x, y, width, height. For the centred case, x = (1280 - 800) / 2 = 240, and y =
    // 30 + 0.382 × (994 - 600), about 30 + 150 = 180.
    const WorkArea area{0, 30, 1280, 994};  // a panel above
    struct Case {
        const char* what;
        int prefX, prefY, x, y;
    } cases[] = {
        {"no preferred place: centred, top at 0.382 of the free height", -1, -1, 240, 30 + 150},
        {"inside: kept", 100, 200, 100, 200},
        {"beyond the right edge: 4 pixels from it", 900, 200, 1280 - 800 - 4, 200},
        {"exactly 4 from the right edge is too close", 1280 - 800 - 4, 200, 1280 - 800 - 4, 200},
        {"below the bottom: 4 pixels above it", 100, 700, 100, 30 + 994 - 600 - 4},
        {"left of and above the area: 4 pixels inside", -300, 0, 4, 34},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        PlaceFramedWindow(area, 800, 600, c.prefX, c.prefY, x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
    int x = 0, y = 0;
    // An 800x600 window in a 640x480 area goes to the area's corner, whatever place is preferred.
    PlaceFramedWindow(WorkArea{0, 0, 640, 480}, 800, 600, 50, 50, x, y);
    EXPECT_EQ(x, 0) << "too large: the title bar stays on the desktop";
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(FramedWindowFits(WorkArea{0, 0, 1024, 740}, 800, 600));
    // A window needs spare height: 570 is too short and an equal 600 is not enough either, while
    // 740 is.
    EXPECT_FALSE(FramedWindowFits(WorkArea{0, 0, 800, 570}, 800, 600));
    EXPECT_FALSE(FramedWindowFits(WorkArea{0, 0, 1024, 600}, 800, 600)) << "a window as tall as the desktop";
}

TEST(WindowRulesTest, CaptureIsKeptUntilTheLastButtonIsReleased) {
    TestApp app;
    // wParam carries the MK_ flags of the buttons still held after the message.
    auto send = [&app](unsigned message, uint32_t held) {
        app.WindowProc(kMainWindow, message, held, MakeLParam(10, 10));
        app.ProcessQueuedMessages(true);
    };
    send(WM_LBUTTONDOWN, MK_LBUTTON);
    send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
    EXPECT_TRUE(app.mMouseCaptured);
    send(WM_LBUTTONUP, MK_RBUTTON);
    EXPECT_TRUE(app.mMouseCaptured) << "the right button is still held";
    send(WM_RBUTTONUP, 0);
    EXPECT_FALSE(app.mMouseCaptured);
    send(WM_MBUTTONDOWN, MK_MBUTTON);
    send(WM_MBUTTONUP, MK_SHIFT);
    EXPECT_FALSE(app.mMouseCaptured) << "Shift is no button";
}

// A display where framed windows cannot work at the desktop's depth.
class NoWindowsDisplay : public NativeDisplay {
public:
    // Refuses only windowed modes, and counts every attempt so the test can tell whether a switch
    // was tried.
    int InitDisplay(PlatformWindow*, int, int, bool windowed) override {
        ++mInits;
        return windowed ? RESULT_INVALID_COLORDEPTH : RESULT_OK;
    }
    int mInits = 0;
};

TEST(WindowRulesTest, AltEnterToAWindowTheDesktopCannotShowBarsWindowsForTheRun) {
    TestApp app;
    auto* display = new NoWindowsDisplay;
    app.SetDisplay(display);
    app.mIsWindowed = false;
    app.CreateMainWindow();
    ASSERT_FALSE(app.mIsPhysWindowed);

    // 13 is Return; sent as a system key it is Alt+Enter, which asks to switch to a window.
    app.WindowProc(kMainWindow, WM_SYSKEYDOWN, 13, 0);
    EXPECT_TRUE(app.mWindowedModeBarred);
    EXPECT_FALSE(app.mIsWindowed);
    EXPECT_FALSE(app.mIsPhysWindowed) << "back in full screen";
    EXPECT_TRUE(app.mMessageQueue.empty()) << "the switch key is not delivered";

    const int inits = display->mInits;
    app.WindowProc(kMainWindow, WM_SYSKEYDOWN, 13, 0);
    EXPECT_EQ(display->mInits, inits) << "Alt+Enter does nothing any more";
    EXPECT_FALSE(app.mIsWindowed);
    ASSERT_EQ(app.mMessageQueue.size(), 1u) << "it is an ordinary key now";
}

} // namespace
