#pragma once

#include <memory>
#include <string>

#include "framework/diagnostics/HighResClock.h"

namespace Vexa {

class DDImage;
class Image;
class SysFont;
class VexaAppBase;

// The statistics drawn over the screen's bottom-right corner: frames per second (mode 0) or the
// mouse position (mode 1), and above it the time left in a playing demo.
class StatsOverlay {
public:
    explicit StatsOverlay(VexaAppBase* app, HighResTimeSource now = HighResMilliseconds);
    ~StatsOverlay();

    bool IsOn() const { return mOn; }
    int GetMode() const { return mMode; }
    // Turning it on redraws the whole screen under it and starts counting afresh.
    void SetOn(bool on);
    // On, and the next mode (0 -> 1 -> 0).
    void AdvanceMode();

    // Before each draw: the FPS value once a second (or when asked), the mouse position in mode 1.
    void Refresh(int mouseX, int mouseY);
    // The demo clock: the time a playing demo has left, redrawn at most every 1000 / timeScale ms.
    void SetDemoClock(bool playing, int remainingMs, double timeScale);
    // Counts a frame and draws the images into the screen, 10 pixels from its right and bottom edges.
    void Draw(Image* screen);

    int GetFps() const { return mFps; }
    const std::string& GetText() const { return mText; }
    const std::string& GetDemoClockText() const { return mClockText; }
    Image* GetImage() const;
    Image* GetDemoClockImage() const;

    // "%02d:%02d:%02d" of a time in milliseconds.
    static std::string ClockText(int milliseconds);

private:
    void Render(std::unique_ptr<DDImage>& image, const std::string& text);

    VexaAppBase* mApp;
    HighResTimeSource mNow;
    std::unique_ptr<SysFont> mFont;
    std::unique_ptr<DDImage> mImage;
    std::unique_ptr<DDImage> mClockImage;
    bool mOn = false;
    int mMode = 0;
    int mFrames = 0;
    int mFps = 0;
    double mLastRefresh = 0.0;
    bool mRefreshRequested = false;
    std::string mText;
    bool mDemoPlaying = false;
    double mLastClockRefresh = 0.0;
    std::string mClockText;
};

} // namespace Vexa
