#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/display/CursorOverlay.h"
#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

// The display over the platform window: the screen image is a software image drawn in main memory,
// and presenting hands its pixels to the window, which uploads and scales them.
class SoftwareDisplay : public NativeDisplay {
public:
    SoftwareDisplay();
    ~SoftwareDisplay() override;

    int InitDisplay(PlatformWindow* window, int width, int height, bool windowed) override;
    bool Present() override;
    Image* GetScreenImage() override { return mScreenImage.get(); }
    int GetRefreshRate() override;
    int GetRefreshPeriod() override;
    std::string GetErrorText() override { return mErrorText; }
    bool SetCursorImage(Image* image) override;
    void SetCursorPos(int x, int y) override;
    void GetCursorPos(int& x, int& y) override;
    void MoveCursorNow(int x, int y) override;
    bool TakeCursorRedraw() override { return mCursorRedraw.exchange(false); }

    // An empty image that belongs to this display.
    DDImage* CreateImage();
    PlatformWindow* GetWindow() const { return mWindow; }
    bool IsWindowed() const { return mWindowed; }
    int GetFrameCount() const { return mFrameCount; }

private:
    PlatformWindow* mWindow = nullptr;
    std::unique_ptr<DDImage> mScreenImage;
    int mWidth = 0;
    int mHeight = 0;
    bool mWindowed = true;
    int mFrameCount = 0;
    std::string mErrorText;
    int mRefreshRate = 60;

    // Drawn into the screen image just for the present and taken out again, so that what the
    // widgets drew stays as it was.
    void DrawCursorForPresent();
    void RestoreUnderCursor();
    std::mutex mCursorLock;  // the place, which the cursor thread changes
    Image* mCursorImage = nullptr;
    int mCursorX = -1;
    int mCursorY = -1;
    std::atomic<bool> mCursorRedraw{false};
    CursorOverlay mCursorOverlay;
};

} // namespace Vexa
