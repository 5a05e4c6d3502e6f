#include "framework/graphics/display/SoftwareDisplay.h"

#include <algorithm>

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
    mSaved.clear();
    MemoryImage* cursor = nullptr;
    int cx = 0, cy = 0;
    {
        std::lock_guard<std::mutex> lock(mCursorLock);
        cursor = dynamic_cast<MemoryImage*>(mCursorImage);
        cx = mCursorX;
        cy = mCursorY;
    }
    if (!cursor || !mScreenImage || cursor->mWidth <= 0 || cursor->mHeight <= 0) return;
    const uint32_t* src = cursor->GetBits();
    if (!src) return;
    const int x0 = std::max(cx, 0), y0 = std::max(cy, 0);
    const int x1 = std::min(cx + cursor->mWidth, mWidth), y1 = std::min(cy + cursor->mHeight, mHeight);
    if (x0 >= x1 || y0 >= y1) return;
    uint32_t* dst = mScreenImage->GetBits();
    mSavedRect = Rect(x0, y0, x1 - x0, y1 - y0);
    mSaved.reserve(static_cast<size_t>(mSavedRect.mWidth) * mSavedRect.mHeight);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = dst + static_cast<size_t>(y) * mWidth;
        mSaved.insert(mSaved.end(), row + x0, row + x1);
        const uint32_t* srow = src + static_cast<size_t>(y - cy) * cursor->mWidth;
        for (int x = x0; x < x1; ++x) {
            const uint32_t s = srow[x - cx];
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            const uint32_t d = row[x];
            auto mix = [a](uint32_t sc, uint32_t dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
            const uint32_t r = mix((s >> 16) & 0xFF, (d >> 16) & 0xFF);
            const uint32_t g = mix((s >> 8) & 0xFF, (d >> 8) & 0xFF);
            const uint32_t b = mix(s & 0xFF, d & 0xFF);
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
}

void SoftwareDisplay::RestoreUnderCursor() {
    if (mSaved.empty() || !mScreenImage) return;
    uint32_t* dst = mScreenImage->GetBits();
    const uint32_t* saved = mSaved.data();
    for (int y = mSavedRect.mY; y < mSavedRect.mY + mSavedRect.mHeight; ++y) {
        std::copy(saved, saved + mSavedRect.mWidth, dst + static_cast<size_t>(y) * mWidth + mSavedRect.mX);
        saved += mSavedRect.mWidth;
    }
    mSaved.clear();
}

DDImage* SoftwareDisplay::CreateImage() { return new DDImage(this); }

} // namespace Vexa
