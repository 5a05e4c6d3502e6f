#include "framework/graphics/display/SoftwareDisplay.h"

#include "framework/platform/PlatformWindow.h"

namespace Vexa {

SoftwareDisplay::SoftwareDisplay() = default;
SoftwareDisplay::~SoftwareDisplay() = default;

int SoftwareDisplay::InitDisplay(PlatformWindow* window, int width, int height, bool windowed) {
    if (width <= 0 || height <= 0) {
        mErrorText = "CreateSurface Windowed DrawSurface: invalid size";
        return RESULT_SURFACE_FAIL;
    }
    mWindow = window;
    mWidth = width;
    mHeight = height;
    mWindowed = windowed;
    mScreenImage = std::make_unique<DDImage>(this);
    mScreenImage->Create(width, height);
    // The screen is opaque black and stays opaque: sprites take the run-length path onto it.
    mScreenImage->FillRect(Rect(0, 0, width, height), Color::Black(), DRAWMODE_NORMAL);
    mScreenImage->SetImageMode(false, false);
    mErrorText.clear();
    return RESULT_OK;
}

bool SoftwareDisplay::Present() {
    if (!mScreenImage || !mWindow) return false;
    const uint32_t* bits = mScreenImage->GetBits();
    if (!mWindow->PresentPixels(bits, mWidth, mHeight, mWidth * 4)) {
        mErrorText = "Redraw Windowed: present failed";
        return false;
    }
    ++mFrameCount;
    return true;
}

int SoftwareDisplay::GetRefreshRate() {
    int rate = mWindow ? mWindow->GetRefreshRate() : 0;
    return rate > 0 ? rate : 60;
}

int SoftwareDisplay::GetRefreshPeriod() { return 1000 / GetRefreshRate(); }

DDImage* SoftwareDisplay::CreateImage() { return new DDImage(this); }

} // namespace Vexa
