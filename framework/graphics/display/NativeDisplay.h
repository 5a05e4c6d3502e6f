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
    virtual void SetCursorPos(int /*x*/, int /*y*/) {}
    // The layout native (premultiplied) image data is packed in.
    virtual PixelFormat GetPixelFormat() { return PixelFormat::ARGB8888(); }
};

// Makes the display the application uses.
NativeDisplay* CreateNativeDisplay();

} // namespace Vexa
