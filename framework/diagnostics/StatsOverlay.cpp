/*
 * Draws a small text box of frames per second or mouse position in the screen's bottom-right
 * corner, with a demo countdown above it. Refresh and SetDemoClock run before each draw and
 * re-render their text into an image only when it changes; Draw composites those images and counts
 * the frames that Refresh turns into a rate. SetOn resets the counters so the first Refresh after
 * switching on renders at once.
 */
#include "framework/diagnostics/StatsOverlay.h"

#include <cmath>

#include "framework/app/VexaAppBase.h"
#include "framework/diagnostics/TextFormat.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/SysFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

constexpr int kEdgeMargin = 10;
constexpr int kClockGap = 5;

} // namespace

StatsOverlay::StatsOverlay(VexaAppBase* app, HighResTimeSource now) : mApp(app), mNow(std::move(now)) {}

StatsOverlay::~StatsOverlay() = default;

Image* StatsOverlay::GetImage() const { return mImage.get(); }
Image* StatsOverlay::GetDemoClockImage() const { return mClockImage.get(); }

void StatsOverlay::SetOn(bool on) {
    if (on == mOn) return;
    mOn = on;
    // On: the whole picture is drawn afresh under the new images. Off: the images leave no trace.
    if (mApp && mApp->GetWidgetManager()) mApp->GetWidgetManager()->InvalidateEverything();
    if (on) {
        mFrames = 0;
        mLastRefresh = mNow();
        mRefreshRequested = true;
        // Placing the last clock refresh far in the past lets the next SetDemoClock redraw without
        // waiting out its interval.
        mLastClockRefresh = mLastRefresh - 1e9;
    }
}

void StatsOverlay::AdvanceMode() {
    SetOn(true);
    mMode = mMode == 0 ? 1 : 0;
    mRefreshRequested = true;
}

std::string StatsOverlay::ClockText(int milliseconds) {
    // Negative times show as 00:00:00 and hours do not wrap: 3725000 ms gives 3725 s, "01:02:05".
    const int seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    return FormatText("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void StatsOverlay::Refresh(int mouseX, int mouseY) {
    if (!mOn) return;
    const double now = mNow();
    const double elapsed = now - mLastRefresh;
    std::string text = mText;
    if (elapsed >= 1000.0 || mRefreshRequested) {
        // Frames counted by Draw over the elapsed time, rounded: 45 frames in 1500 ms give 30. The
        // elapsed > 0 test avoids dividing by zero when a requested refresh comes at the same
        // instant.
        if (elapsed > 0.0) mFps = static_cast<int>(std::lround(mFrames * 1000.0 / elapsed));
        mFrames = 0;
        mLastRefresh = now;
        mRefreshRequested = false;
        if (mMode == 0) text = FormatText("FPS: %d", mFps);
    }
    // Mouse mode rebuilds its text on every call; the FPS text changes only inside the branch
    // above.
    if (mMode == 1) text = FormatText("Mouse: %d, %d", mouseX, mouseY);
    if (text != mText || !mImage) {
        mText = text;
        Render(mImage, mText);
    }
}

void StatsOverlay::SetDemoClock(bool playing, int remainingMs, double timeScale) {
    // Recorded even while off or throttled, so Draw stops showing the clock as soon as playing
    // turns false.
    mDemoPlaying = playing;
    if (!mOn || !playing || timeScale <= 0.0) return;
    const double now = mNow();
    // The interval scales with the demo's speed: timeScale 2 redraws at most every 500 ms; a
    // missing image always redraws.
    if (mClockImage && now - mLastClockRefresh < 1000.0 / timeScale) return;
    mLastClockRefresh = now;
    std::string text = ClockText(remainingMs);
    if (text != mClockText || !mClockImage) {
        mClockText = text;
        Render(mClockImage, mClockText);
    }
}

void StatsOverlay::Render(std::unique_ptr<DDImage>& image, const std::string& text) {
    if (!mFont) mFont = std::make_unique<SysFont>(mApp, "Tahoma", 8);
    // Three pixels of padding on each side horizontally and one vertically around the text.
    const int width = mFont->StringWidth(text) + 6;
    const int height = mFont->GetHeight() + 2;
    if (!image) image = std::make_unique<DDImage>(mApp ? mApp->GetDisplay() : nullptr, mApp);
    image->Create(width, height);
    Graphics g(image.get());
    g.SetColor(Color(0, 0, 0, 255));
    g.FillRect(0, 0, width, height);
    mFont->DrawString(&g, 3, mFont->GetAscent(), text, Color(255, 255, 255, 255), Rect(0, 0, width, height));
}

void StatsOverlay::Draw(Image* screen) {
    if (!mOn) return;
    // Counted even when there is no screen or image yet, so those frames enter the first FPS
    // figure.
    ++mFrames;
    if (!screen || !mImage) return;
    Graphics g(screen);
    const int x = screen->GetWidth() - mImage->GetWidth() - kEdgeMargin;
    const int y = screen->GetHeight() - mImage->GetHeight() - kEdgeMargin;
    g.DrawImage(mImage.get(), x, y);
    if (mDemoPlaying && mClockImage) {
        g.DrawImage(mClockImage.get(), screen->GetWidth() - mClockImage->GetWidth() - kEdgeMargin,
                    y - kClockGap - mClockImage->GetHeight());
    }
}

} // namespace Vexa
