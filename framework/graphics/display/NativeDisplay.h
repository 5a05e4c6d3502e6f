#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/PixelFormat.h"

namespace Vexa {

class D3DInterface;
class Image;
class PlatformWindow;

// What the capability test makes of this machine's 3D.
enum class ThreeDVerdict { kUnsupported, kSupported, kRecommended };
const char* ThreeDVerdictName(ThreeDVerdict verdict);

// Display initialisation results, as the application reacts to them.
enum DisplayResult : int {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DD_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
    RESULT_UNKNOWN = 7,
};

const char* DisplayResultName(int result);

// What the application needs of the display: initialise it for a window, hand out the screen image,
// present it. The base has no screen and presents nothing, so drawing degrades to nothing.
class NativeDisplay {
public:
    virtual ~NativeDisplay() = default;
    virtual int InitDisplay(PlatformWindow* /*window*/, int /*width*/, int /*height*/, bool /*windowed*/) { return RESULT_OK; }
    virtual bool Present() { return true; }
    virtual Image* GetScreenImage() { return nullptr; }
    virtual int GetRefreshRate() { return 100; }
    virtual int GetRefreshPeriod() { return 10; }
    virtual bool Is3D() { return false; }
    // Takes effect at the next InitDisplay.
    virtual void Set3D(bool) {}
    // The 3D drawing an image's drawing goes to: set while 3D is on and the image is the screen.
    virtual D3DInterface* Get3DTarget(const Image* /*image*/) { return nullptr; }
    // Whether the display may switch 3D on by itself at its next initialisation, when its capability
    // test recommends it.
    virtual void Decide3DAutomatically(bool) {}
    // The window is about to be destroyed: everything made on it goes first (the frame is kept).
    virtual void ReleaseWindow() {}
    // The capability test: its verdict, whether it ran (rather than reusing stored results) and so
    // asks for the stored 3D choice to be forgotten, and the failure it recorded.
    virtual bool Has3DTest() { return false; }
    virtual ThreeDVerdict Get3DVerdict() { return ThreeDVerdict::kUnsupported; }
    virtual bool Test3DWantsReset() { return false; }
    virtual std::string Get3DFailureReason() { return std::string(); }
    // Whether a 3D call failed during the run.
    virtual bool Had3DTrouble() { return false; }
    // The last failed 3D call as "step: reason".
    virtual std::string GetLast3DError() { return std::string(); }
    // Video memory free and total, and what textures hold, in kilobytes (-1: not known).
    virtual void GetVideoMemory(int& freeKB, int& totalKB) { freeKB = totalKB = -1; }
    virtual int64_t GetTextureMemoryKB() { return 0; }
    virtual void FlipToSystemSurface() {}
    virtual std::string GetErrorText() { return std::string(); }
    // The software cursor: an image drawn over the picture at the cursor's place, or none. True when
    // that changes what the screen shows (the caller then forces a present).
    virtual bool SetCursorImage(Image* /*image*/) { return false; }
    // The cursor's place in picture coordinates. These three are called by the cursor thread:
    // SetCursorPos leaves the new place for the next present, MoveCursorNow asks for it to be shown
    // without waiting for a frame.
    virtual void SetCursorPos(int /*x*/, int /*y*/) {}
    virtual void GetCursorPos(int& x, int& y) { x = y = -1; }
    virtual void MoveCursorNow(int x, int y) { SetCursorPos(x, y); }
    // True once after MoveCursorNow moved a visible software cursor: the main thread presents then.
    virtual bool TakeCursorRedraw() { return false; }
    // The layout native (premultiplied) image data is packed in.
    virtual PixelFormat GetPixelFormat() { return PixelFormat::ARGB8888(); }
};

// Makes the display the application uses.
NativeDisplay* CreateNativeDisplay();

} // namespace Vexa
