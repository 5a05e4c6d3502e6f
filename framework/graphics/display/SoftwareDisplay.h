#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/display/CursorOverlay.h"
#include "framework/graphics/display/D3DInterface.h"
#include "framework/graphics/display/D3DTester.h"
#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

// The display over the platform window: the screen image is a software image drawn in main memory,
// and presenting hands its pixels to the window, which uploads and scales them. With 3D on, the
// screen is drawn on the graphics card instead (D3DInterface) and presented from there; a display
// re-initialised keeps the picture it showed.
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
    bool Is3D() override { return mIs3D; }
    void Set3D(bool on) override { mIs3D = on; }
    D3DInterface* Get3DTarget(const Image* image) override;
    void ReleaseWindow() override;
    bool Had3DTrouble() override { return mHad3DTrouble || (mD3D && mD3D->HadTrouble()); }
    std::string GetLast3DError() override {
        return mD3D && mD3D->HadTrouble() ? mD3D->GetLastError() : mLast3DError;
    }
    void GetVideoMemory(int& freeKB, int& totalKB) override;
    int64_t GetTextureMemoryKB() override { return mD3D ? mD3D->GetTextureBytes() / 1024 : 0; }
    D3DInterface* GetD3D() const { return mD3D.get(); }
    void Decide3DAutomatically(bool on) override { mAuto3D = on; }
    bool Has3DTest() override { return mTestDone; }
    ThreeDVerdict Get3DVerdict() override;
    bool Test3DWantsReset() override { return std::exchange(mResetPending, false); }
    std::string Get3DFailureReason() override { return mTest.mFailureReason; }
    const D3DTestResult& GetTestResult() const { return mTest; }
    // The capability test runs at the first initialisation with a window, through this device and
    // store unless they were given (tests give their own).
    void SetTestDevice(std::unique_ptr<D3DTestDevice> device, std::unique_ptr<Test3DStore> store);
    // Memory the test asks of the card, in megabytes.
    static constexpr int kMinVidMemoryMB = 16;
    static constexpr int kRecVidMemoryMB = 32;

    // An empty image that belongs to this display.
    DDImage* CreateImage();
    PlatformWindow* GetWindow() const { return mWindow; }
    bool IsWindowed() const { return mWindowed; }
    int GetFrameCount() const { return mFrameCount; }

private:
    // Drops the 3D drawing, bringing the picture back to main memory first.
    void Drop3D();
    void RunCapabilityTest();

    PlatformWindow* mWindow = nullptr;
    bool mIs3D = false;
    bool mHad3DTrouble = false;
    std::string mLast3DError;
    bool mAuto3D = false;
    bool mTestDone = false;
    bool mResetPending = false;
    D3DTestResult mTest;
    std::unique_ptr<D3DTestDevice> mTestDevice;
    std::unique_ptr<Test3DStore> mTestStore;
    std::unique_ptr<D3DInterface> mD3D;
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
    // The cursor image and its place, as the cursor thread left them.
    MemoryImage* TakeCursor(int& x, int& y);
    void RestoreUnderCursor();
    std::mutex mCursorLock;  // the place, which the cursor thread changes
    Image* mCursorImage = nullptr;
    int mCursorX = -1;
    int mCursorY = -1;
    std::atomic<bool> mCursorRedraw{false};
    CursorOverlay mCursorOverlay;
};

} // namespace Vexa
