/*
 * Tests StatsOverlay: its hh:mm:ss clock text, frame counting refreshed at most once a second, the
 * mouse mode, and the drawing of a black text box 10 px in from the bottom-right corner. While a
 * demo plays, a clock box sits 5 px above that box. OverlayTest builds its own overlay on the
 * fixture's app, with a time function returning the fixture's now, which tests move forward by
 * hand. The last test checks that the app's own overlay draws only while it is on.
 */
#include <gtest/gtest.h>

#include "framework/diagnostics/Diagnostics.h"
#include "framework/diagnostics/StatsOverlay.h"
#include "framework/graphics/Image.h"
#include "tests/framework/diagnostics/DiagnosticsFixture.h"

namespace {

TEST(OverlayClock, HoursMinutesSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"}, {999, "00:00:00"}, {61000, "00:01:01"}, {3723000, "01:02:03"}, {-5, "00:00:00"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(Vexa::StatsOverlay::ClockText(ms), text);
}

class OverlayTest : public DiagnosticsTest {
protected:
    void SetUp() override {
        DiagnosticsTest::SetUp();
        overlay = std::make_unique<Vexa::StatsOverlay>(app.get(), [this] { return now; });
    }
    void TearDown() override {
        overlay.reset();
        DiagnosticsTest::TearDown();
    }
    double now = 5000.0;
    std::unique_ptr<Vexa::StatsOverlay> overlay;
};

TEST_F(OverlayTest, CountsFramesAndRefreshesOnceASecond) {
    overlay->SetOn(true);
    // The first refresh shows 0 before any frame is drawn.
    overlay->Refresh(0, 0);
    EXPECT_EQ(overlay->GetText(), "FPS: 0");
    Vexa::Image* screen = display->GetScreenImage();
    // 50 frames 20 ms apart span 1000 ms, so the next refresh reads 50.
    for (int i = 0; i < 50; ++i) {
        now += 20.0;
        overlay->Draw(screen);
        overlay->Refresh(0, 0);
    }
    EXPECT_EQ(overlay->GetText(), "FPS: 50");
    // Half a second later nothing changes; at 1.2 s: 80 frames in 1.2 s rounds to 67.
    for (int i = 0; i < 40; ++i) overlay->Draw(screen);
    now += 500.0;
    overlay->Refresh(0, 0);
    // Only 500 ms have passed since the last figure, less than a second, so it stays.
    EXPECT_EQ(overlay->GetText(), "FPS: 50");
    for (int i = 0; i < 40; ++i) overlay->Draw(screen);
    now += 700.0;
    overlay->Refresh(0, 0);
    // 80 frames over 1200 ms is 66.7 a second, shown rounded as 67.
    EXPECT_EQ(overlay->GetText(), "FPS: 67");

    overlay->AdvanceMode();
    overlay->Refresh(123, 45);
    EXPECT_EQ(overlay->GetText(), "Mouse: 123, 45");
}

TEST_F(OverlayTest, DrawsTextAtTheBottomRightTenPixelsFromTheEdges) {
    uint32_t* bits = display->mScreen->GetBits();
    // A marker colour tells untouched screen pixels from ones the overlay drew.
    std::fill(bits, bits + 200 * 150, 0xFF0000FFu);
    overlay->SetOn(true);
    overlay->Refresh(0, 0);
    overlay->Draw(display->GetScreenImage());
    Vexa::Image* image = overlay->GetImage();
    ASSERT_TRUE(image);
    const int w = image->GetWidth(), h = image->GetHeight();
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 6);
    auto at = [&](int x, int y) { return bits[y * 200 + x]; };
    // Black box with white-ish text inside it, the screen untouched around it.
    const int left = 200 - 10 - w, top = 150 - 10 - h;
    EXPECT_EQ(at(left, top) & 0xFFFFFF, 0u);
    EXPECT_EQ(at(199 - 10, 149 - 10) & 0xFFFFFF, 0u);
    // The pixels just left of, right of and below the box keep the marker.
    EXPECT_EQ(at(left - 1, top), 0xFF0000FFu);
    EXPECT_EQ(at(200 - 10, 149 - 10), 0xFF0000FFu);
    EXPECT_EQ(at(199 - 10, 150 - 10), 0xFF0000FFu);
    int bright = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) bright += (at(x, y) & 0xFF) > 0x80;
    EXPECT_GT(bright, 20) << "the text is drawn";
}

TEST_F(OverlayTest, DemoClockSitsFivePixelsAboveTheFrameRateWhileADemoPlays) {
    uint32_t* bits = display->mScreen->GetBits();
    std::fill(bits, bits + 200 * 150, 0xFF0000FFu);
    overlay->SetOn(true);
    overlay->Refresh(0, 0);
    overlay->SetDemoClock(true, 3723000, 1.0);
    EXPECT_EQ(overlay->GetDemoClockText(), "01:02:03");
    // Redrawn at most once a second of game time: at half speed every two seconds.
    overlay->SetDemoClock(true, 3722000, 0.5);
    now += 1500.0;
    overlay->SetDemoClock(true, 3721000, 0.5);
    EXPECT_EQ(overlay->GetDemoClockText(), "01:02:03");
    now += 600.0;
    overlay->SetDemoClock(true, 3720000, 0.5);
    EXPECT_EQ(overlay->GetDemoClockText(), "01:02:00");

    overlay->Draw(display->GetScreenImage());
    Vexa::Image* fps = overlay->GetImage();
    Vexa::Image* clock = overlay->GetDemoClockImage();
    ASSERT_TRUE(fps && clock);
    // Column 189 lies inside both boxes; the four checks find the clock box's last and first rows
    // black and the rows just outside it unchanged.
    const int clockBottom = 150 - 10 - fps->GetHeight() - 5;  // one past the clock's last row
    const int x = 200 - 11;
    EXPECT_EQ(bits[(clockBottom - 1) * 200 + x] & 0xFFFFFF, 0u);
    EXPECT_EQ(bits[clockBottom * 200 + x], 0xFF0000FFu);
    EXPECT_EQ(bits[(clockBottom - clock->GetHeight()) * 200 + x] & 0xFFFFFF, 0u);
    EXPECT_EQ(bits[(clockBottom - clock->GetHeight() - 1) * 200 + x], 0xFF0000FFu);

    // Once the demo is over the clock goes.
    std::fill(bits, bits + 200 * 150, 0xFF0000FFu);
    // With the demo off, the next draw leaves the clock's area alone.
    overlay->SetDemoClock(false, 0, 1.0);
    overlay->Draw(display->GetScreenImage());
    EXPECT_EQ(bits[(clockBottom - 1) * 200 + x], 0xFF0000FFu);
}

TEST_F(OverlayTest, AppDrawsItOnlyWhileOn) {
    // Pixel (189, 139) is the bottom-right pixel of the box, 10 px in from both edges.
    uint32_t* corner = display->mScreen->GetBits() + (150 - 11) * 200 + (200 - 11);
    *corner = 0xFF0000FFu;
    app->RunFor(clock, 100);
    // Off by default: a frame leaves the corner alone.
    EXPECT_EQ(*corner, 0xFF0000FFu);
    app->GetDiagnostics().GetOverlay().SetOn(true);
    app->RunFor(clock, 100);
    EXPECT_EQ(app->GetDiagnostics().GetOverlay().GetText(), "FPS: 0");
    EXPECT_EQ(*corner & 0xFFFFFF, 0u) << "the overlay's box covers the corner";
}

} // namespace
