#pragma once

#include <memory>

#include "framework/graphics/DDImage.h"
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
};

} // namespace Vexa
