/*
 * Checks the software display's screen image and how it reaches a window: first with no window,
 * then with a bare window, then through a full app under a virtual X server. The app tests draw
 * into the widget manager's screen image and present a few frames at a time. They then grab the
 * root window as a PNG with the external import command, decode it and read its pixels back,
 * retrying until the window shows. They skip unless their screenshot directory is set in the
 * environment. DrawTestScene supplies the picture that the windowed test expects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "GraphicsTestUtil.h"
#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/SoftwareDisplay.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/widgets/WidgetManager.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

// What a first widget would draw: a backdrop, a coloured panel, a translucent sprite over its edge.
void DrawTestScene(Image* screen) {
    // Graphics draws straight into the given screen image; nothing is presented here.
    Graphics g(screen);
    g.SetColor(Color(20, 40, 90, 255));
    // Color(20, 40, 90) reads back from a grab as 0x14285A.
    g.FillRect(0, 0, 800, 600);
    g.SetColor(Color(230, 120, 20, 255));
    // The panel spans x 100..399 and y 100..299 in (230, 120, 20), which reads back as 0xE67814.
    g.FillRect(100, 100, 300, 200);
    // Every sprite pixel is pure green at alpha 0x80, so a blend weighs source and destination by
    // 128/256 each.
    std::vector<uint32_t> px(64 * 64, 0x8000FF00u);
    auto sprite = MakeImage(64, 64, px);
    // The sprite covers x 370..433 and y 270..333, overlapping the panel's lower-right corner over
    // x 370..399 and y 270..299.
    g.DrawImage(sprite.get(), 370, 270);
}

} // namespace

TEST(SoftwareDisplay, ScreenImageIsAnOpaqueDisplayImage) {
    SoftwareDisplay display;
    // No screen image exists before InitDisplay.
    EXPECT_EQ(display.GetScreenImage(), nullptr);
    // A zero width is refused with RESULT_SURFACE_FAIL, and the same object still initialises on
    // the next call.
    EXPECT_EQ(display.InitDisplay(nullptr, 0, 600, true), RESULT_SURFACE_FAIL);
    ASSERT_EQ(display.InitDisplay(nullptr, 80, 60, true), RESULT_OK);
    auto* screen = dynamic_cast<DDImage*>(display.GetScreenImage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mWidth, 80);
    // The bottom-right pixel of a fresh screen reads opaque black, so the screen starts cleared
    // with alpha 0xFF.
    EXPECT_EQ(PixelAt(*screen, 79, 59), 0xFF000000u);
    EXPECT_TRUE(screen->mForcedMode);
    EXPECT_FALSE(screen->mHasAlpha);
    EXPECT_FALSE(display.Present()) << "no window to present to";
    // With no window the refresh rate reported is 60.
    EXPECT_EQ(display.GetRefreshRate(), 60);
    std::unique_ptr<DDImage> image(display.CreateImage());
    // Images created by the display point back to it.
    EXPECT_EQ(image->mDisplay, &display);
}

TEST(SoftwareDisplay, PresentsThroughAWindowWhenOneOpens) {
    PlatformWindow window("test", 64, 48, false, 0, 0);
    // Skips rather than fails where no window can open.
    if (!window.IsValid()) GTEST_SKIP() << "no video driver";
    SoftwareDisplay display;
    ASSERT_EQ(display.InitDisplay(&window, 64, 48, true), RESULT_OK);
    DrawTestScene(display.GetScreenImage());
    EXPECT_TRUE(display.Present());
    // Each successful Present counts one frame.
    EXPECT_EQ(display.GetFrameCount(), 1);
    EXPECT_GT(display.GetRefreshRate(), 0);
}

TEST(ScreenOnWindow, ShowsWhatWasDrawn) {
    const char* dir = std::getenv("ZOMLIX_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "runs under Xvfb through its own ctest entry";
    VexaAppBase app;
    app.mWidth = 800;
    app.mHeight = 600;
    app.mIsWindowed = true;
    app.mSingleInstanceEnabled = false;
    app.CreateMainWindow();
    ASSERT_TRUE(app.mWindow && app.mWindow->IsValid()) << "no X display";
    ASSERT_NE(app.mWidgetManager->mImage, nullptr) << "the screen image goes to the widget manager";
    app.mWindow->Show();
    // A software cursor shows in the window but never lands in the screen image.
    auto cursor = MakeImage(16, 16, 0xFFFF00FFu);
    // The 16 x 16 magenta cursor at 600, 400 covers x 600..615 and y 400..415, so the check at
    // 607, 407 lands inside it.
    app.mDisplay->SetCursorImage(cursor.get());
    app.mDisplay->SetCursorPos(600, 400);
    // The window may take a moment to be mapped on a busy machine: present and look until it shows.
    std::string shot = std::string(dir) + "/screen_on_window.png";
    std::unique_ptr<ImageLib::Image> image;
    // Reads a pixel of the decoded grab and drops the top byte, so the expected values below are
    // written as 0xRRGGBB.
    auto at = [&](int x, int y) { return image->mBits[size_t(y) * image->mWidth + x] & 0xFFFFFF; };
    // Up to 40 rounds of three frames with 20 ms pauses, at most 2.4 seconds of sleeping; the loop
    // leaves once (50, 50) is no longer black, meaning the backdrop has reached the grab.
    for (int attempt = 0; attempt < 40; ++attempt) {
        for (int frame = 0; frame < 3; ++frame) {
            DrawTestScene(app.mWidgetManager->mImage);
            // The lambda hands PumpEvents the window, and the empty handler drops every event.
            PlatformWindow::PumpEvents([&app] { return app.mWindow; }, [](int, unsigned, uint32_t, int32_t) {});
            ASSERT_TRUE(app.mDisplay->Present());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::string command = "import -window root png:" + shot;
        // import must exit with 0; every round overwrites the same file.
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ImageLib::ReadFileBytes(shot, bytes));
        image = ImageLib::DecodePNG(bytes.data(), bytes.size());
        ASSERT_TRUE(image);
        // The grab covers the whole root window and must be 800 wide; the checks below read window
        // pixels at these screen coordinates.
        ASSERT_EQ(image->mWidth, 800);
        if (at(50, 50) != 0) break;
    }
    EXPECT_EQ(at(50, 50), 0x14285Au) << "backdrop";
    EXPECT_EQ(at(200, 150), 0xE67814u) << "panel";
    // Half-transparent green over the panel's corner: the run blend onto the opaque screen.
    uint32_t mix = ((0xE6u * 128 >> 8) << 16) | (((0xFFu * 128 >> 8) + (0x78u * 128 >> 8)) << 8) | (0x14u * 128 >> 8);
    EXPECT_EQ(at(380, 280), mix) << "sprite over the panel";
    EXPECT_EQ(at(607, 407), 0xFF00FFu) << "software cursor";
    // The screen image itself holds the backdrop 0xFF14285A there, because the panel ends at x 399
    // and the sprite at x 433.
    EXPECT_EQ(PixelAt(*dynamic_cast<MemoryImage*>(app.mWidgetManager->mImage), 607, 407), 0xFF14285Au)
        << "the frame under it";
    // Detaches the cursor image while it still lives, because the local cursor is destroyed before
    // the app.
    app.mDisplay->SetCursorImage(nullptr);
}

// Full screen on a 1280 x 1024 desktop: the window covers the desktop and the 800 x 600 picture is
// scaled to 1280 x 960 between black bars of 32 pixels above and below.
TEST(FullScreenOnDesktop, PictureIsScaledAndLetterboxed) {
    // Skips unless the directory for the full-screen shot is given.
    const char* dir = std::getenv("ZOMLIX_FULLSCREEN_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "runs under Xvfb with a 1280 x 1024 screen through its own ctest entry";
    VexaAppBase app;
    app.mWidth = 800;
    app.mHeight = 600;
    app.mSingleInstanceEnabled = false;
    app.CreateMainWindow();
    ASSERT_TRUE(app.mWindow && app.mWindow->IsValid()) << "no X display";
    // false asks for full screen, as the next assertion confirms.
    app.ChangeScreenMode(false);
    ASSERT_TRUE(app.mWindow->IsFullScreen());
    const std::string shot = std::string(dir) + "/full_screen.png";
    std::unique_ptr<ImageLib::Image> image;
    auto at = [&](int x, int y) { return image->mBits[size_t(y) * image->mWidth + x] & 0xFFFFFF; };
    for (int attempt = 0; attempt < 40; ++attempt) {
        for (int frame = 0; frame < 3; ++frame) {
            Graphics g(app.mWidgetManager->mImage);
            g.SetColor(Color(200, 30, 30, 255));
            // The left half is (200, 30, 30), read back as 0xC81E1E, and the right half is
            // 0x1E1EC8; their seam at x 400, scaled by 1280/800 = 1.6, lands at 640.
            g.FillRect(0, 0, 400, 600);
            g.SetColor(Color(30, 30, 200, 255));
            g.FillRect(400, 0, 400, 600);
            PlatformWindow::PumpEvents([&app] { return app.mWindow; }, [](int, unsigned, uint32_t, int32_t) {});
            ASSERT_TRUE(app.mDisplay->Present());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(std::system(("import -window root png:" + shot).c_str()), 0);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ImageLib::ReadFileBytes(shot, bytes));
        image = ImageLib::DecodePNG(bytes.data(), bytes.size());
        ASSERT_TRUE(image);
        ASSERT_EQ(image->mWidth, 1280);
        ASSERT_EQ(image->mHeight, 1024);
        // The wait ends once (1200, 500), inside the blue half, is no longer black.
        if (at(1200, 500) != 0) break;
    }
    EXPECT_EQ(at(20, 500), 0xC81E1Eu) << "left half, reaching the desktop's left edge";
    // x 630 and x 650 sit 10 pixels either side of the seam at 640.
    EXPECT_EQ(at(630, 500), 0xC81E1Eu);
    EXPECT_EQ(at(650, 500), 0x1E1EC8u) << "right half from x 640 on";
    EXPECT_EQ(at(1275, 500), 0x1E1EC8u);
    // Rows 28 and 996 lie in the bars at rows 0..31 and 992..1023; rows 36 and 987 lie just inside
    // the picture rows 32..991; both halves are checked.
    for (int x : {20, 1200}) {
        EXPECT_EQ(at(x, 28), 0u) << "bar above";
        EXPECT_NE(at(x, 36), 0u) << "picture from y 32";
        EXPECT_NE(at(x, 987), 0u) << "picture to y 991";
        EXPECT_EQ(at(x, 996), 0u) << "bar below";
    }
    // Back to the framed 800 x 600 window.
    app.ChangeScreenMode(true);
    EXPECT_FALSE(app.mWindow->IsFullScreen());
    int w = 0, h = 0;
    // Once windowed again, the window reports 800 x 600.
    app.mWindow->GetSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}
