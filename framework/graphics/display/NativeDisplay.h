#pragma once

#include <string>

#include "framework/graphics/PixelFormat.h"

namespace Vexa {

class Image;
class PlatformWindow;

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
    virtual void Set3D(bool) {}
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
