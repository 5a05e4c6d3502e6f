#include "framework/graphics/display/SoftwareDisplay.h"

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/display/AppTest3DStore.h"
#include "framework/graphics/display/GpuTestDevice.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/GpuDevice.h"
#include "framework/platform/PlatformWindow.h"

namespace Vexa {

SoftwareDisplay::SoftwareDisplay() = default;
SoftwareDisplay::~SoftwareDisplay() { mD3D.reset(); }

D3DInterface* SoftwareDisplay::Get3DTarget(const Image* image) {
    return mD3D && image == mScreenImage.get() ? mD3D.get() : nullptr;
}

void SoftwareDisplay::Drop3D() {
    if (!mD3D) return;
    mD3D->SyncScreenBits();
    if (mD3D->HadTrouble()) {
        mHad3DTrouble = true;
        mLast3DError = mD3D->GetLastError();
    }
    mD3D.reset();
}

void SoftwareDisplay::ReleaseWindow() { Drop3D(); }

void SoftwareDisplay::SetTestDevice(std::unique_ptr<D3DTestDevice> device, std::unique_ptr<Test3DStore> store) {
    mTestDevice = std::move(device);
    mTestStore = std::move(store);
}

void SoftwareDisplay::RunCapabilityTest() {
    mTestDone = true;
    if (!mTestDevice) mTestDevice = std::make_unique<GpuTestDevice>();
    if (!mTestStore) mTestStore = std::make_unique<AppTest3DStore>(gVexaApp);
    // The lists of cards sit in the folder the game runs in, beside its media.
    D3DTester tester(*mTestDevice, *mTestStore, std::string(), kMinVidMemoryMB, kRecVidMemoryMB, mWidth * mHeight * 4);
    mTest = tester.Run();
    mResetPending = mTest.mRan;
    // Its hidden window and textures are not needed any more.
    mTestDevice.reset();
    if (!mTest.mFailureReason.empty()) DebugOutput("3D test: " + mTest.mFailureReason + "\r\n");
}

ThreeDVerdict SoftwareDisplay::Get3DVerdict() {
    if (!mTestDone && mWindow && mWindow->IsValid()) RunCapabilityTest();
    return mTest.mVerdict;
}

void SoftwareDisplay::GetVideoMemory(int& freeKB, int& totalKB) {
    freeKB = totalKB = -1;
    if (mD3D && mD3D->GetRenderer()) {
        freeKB = mD3D->GetRenderer()->GetInfo().mFreeMemoryKB;
        totalKB = mD3D->GetRenderer()->GetInfo().mTotalMemoryKB;
    }
}

int SoftwareDisplay::InitDisplay(PlatformWindow* window, int width, int height, bool windowed) {
    if (width <= 0 || height <= 0) {
        mErrorText = "CreateSurface Windowed DrawSurface: invalid size";
        return RESULT_SURFACE_FAIL;
    }
    Drop3D();
    mWindow = window;
    mWindowed = windowed;
    // The picture shown so far stays when the size does: switching 3D or the window keeps the frame.
    std::unique_ptr<DDImage> old = std::move(mScreenImage);
    const bool keep = old && old->HasBits() && width == mWidth && height == mHeight;
    mWidth = width;
    mHeight = height;
    mScreenImage = std::make_unique<DDImage>(this);
    if (keep) {
        mScreenImage->SetBits(old->mBits.get(), width, height, false);
    } else {
        mScreenImage->Create(width, height);
        // The screen is opaque black and stays opaque: sprites take the run-length path onto it.
        mScreenImage->FillRect(Rect(0, 0, width, height), Color::Black(), DRAWMODE_NORMAL);
    }
    old.reset();
    mScreenImage->SetImageMode(false, false);
    mErrorText.clear();
    // Without a graphics device 3D could only be a software rasteriser, never recommended: OpenGL
    // is loaded for the test only when 3D is asked for (or the 3D information is).
    if (!mTestDone && window && window->IsValid() && (mIs3D || HasGpuDevice())) {
        RunCapabilityTest();
        if (mAuto3D && mTest.mVerdict == ThreeDVerdict::kRecommended) mIs3D = true;
    }
    // Asked once here: the window is the main thread's, and the rate is read from other threads.
    const int rate = window ? window->GetRefreshRate() : 0;
    mRefreshRate = rate > 0 ? rate : 60;
    if (mIs3D) {
        auto d3d = std::make_unique<D3DInterface>();
        if (!d3d->Init(window, mScreenImage.get())) {
            mErrorText = "3D init error: " + d3d->GetErrorText();
            return RESULT_UNKNOWN;
        }
        mD3D = std::move(d3d);
    }
    return RESULT_OK;
}

bool SoftwareDisplay::Present() {
    if (!mScreenImage || !mWindow) return false;
    if (mD3D) {
        int cx = 0, cy = 0;
        MemoryImage* cursor = TakeCursor(cx, cy);
        if (!mD3D->Present(cursor, cx, cy)) {
            mErrorText = "Redraw Windowed: " + mD3D->GetLastError();
            return false;
        }
        ++mFrameCount;
        return true;
    }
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

MemoryImage* SoftwareDisplay::TakeCursor(int& x, int& y) {
    std::lock_guard<std::mutex> lock(mCursorLock);
    x = mCursorX;
    y = mCursorY;
    return dynamic_cast<MemoryImage*>(mCursorImage);
}

void SoftwareDisplay::DrawCursorForPresent() {
    int cx = 0, cy = 0;
    MemoryImage* cursor = TakeCursor(cx, cy);
    if (!cursor || !mScreenImage) return;
    mCursorOverlay.Draw(mScreenImage->GetBits(), mWidth, mHeight, cursor->GetBits(), cursor->mWidth, cursor->mHeight,
                        cx, cy);
}

void SoftwareDisplay::RestoreUnderCursor() {
    if (mScreenImage) mCursorOverlay.Restore(mScreenImage->GetBits(), mWidth);
}

DDImage* SoftwareDisplay::CreateImage() { return new DDImage(this); }

} // namespace Vexa
