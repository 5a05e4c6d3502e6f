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
    // Asked once here: the window is the main thread's, and the rate is read from other threads.
    const int rate = window ? window->GetRefreshRate() : 0;
    mRefreshRate = rate > 0 ? rate : 60;
    return RESULT_OK;
}

bool SoftwareDisplay::Present() {
    if (!mScreenImage || !mWindow) return false;
    const uint32_t* bits = mScreenImage->GetBits();
    DrawCursorForPresent();
    const bool shown = mWindow->PresentPixels(bits, mWidth, mHeight, mWidth * 4);
    RestoreUnderCursor();
    if (!shown) {
        mErrorText = "Redraw Windowed: present failed";
        return false;
    }
    ++mFrameCount;
    return true;
}

int SoftwareDisplay::GetRefreshRate() { return mRefreshRate; }

int SoftwareDisplay::GetRefreshPeriod() { return 1000 / GetRefreshRate(); }

bool SoftwareDisplay::SetCursorImage(Image* image) {
    std::lock_guard<std::mutex> lock(mCursorLock);
    if (image == mCursorImage) return false;
    mCursorImage = image;
    return true;
}

void SoftwareDisplay::SetCursorPos(int x, int y) {
    std::lock_guard<std::mutex> lock(mCursorLock);
    mCursorX = x;
    mCursorY = y;
}

void SoftwareDisplay::GetCursorPos(int& x, int& y) {
    std::lock_guard<std::mutex> lock(mCursorLock);
    x = mCursorX;
    y = mCursorY;
}

void SoftwareDisplay::MoveCursorNow(int x, int y) {
    std::lock_guard<std::mutex> lock(mCursorLock);
    mCursorX = x;
    mCursorY = y;
    // The picture goes to the screen on the main thread only: it is asked to present.
    if (mCursorImage) mCursorRedraw = true;
}

void SoftwareDisplay::DrawCursorForPresent() {
    MemoryImage* cursor = nullptr;
    int cx = 0, cy = 0;
    {
        std::lock_guard<std::mutex> lock(mCursorLock);
        cursor = dynamic_cast<MemoryImage*>(mCursorImage);
        cx = mCursorX;
        cy = mCursorY;
    }
    if (!cursor || !mScreenImage) return;
    mCursorOverlay.Draw(mScreenImage->GetBits(), mWidth, mHeight, cursor->GetBits(), cursor->mWidth, cursor->mHeight,
                        cx, cy);
}

void SoftwareDisplay::RestoreUnderCursor() {
    if (mScreenImage) mCursorOverlay.Restore(mScreenImage->GetBits(), mWidth);
}

DDImage* SoftwareDisplay::CreateImage() { return new DDImage(this); }

} // namespace Vexa
