#pragma once

namespace Vexa {

class VexaAppBase;
class Image;
class Widget;

// Root of the widget tree. This first shape carries only what the application calls;
// the widget tree fills in traversal, drawing and routing.
class WidgetManager {
public:
    explicit WidgetManager(VexaAppBase* app) : mApp(app) {}
    virtual ~WidgetManager() = default;

    bool UpdateFrame() { ++mUpdateCount; return false; }
    bool UpdateFrameFraction(double) { return false; }
    bool DrawScreen() { return false; }
    void SetScreenSize(int width, int height) { mWidth = width; mHeight = height; }
    void SetScreenImage(Image* image) { mImage = image; }
    void InvalidateEverything() {}
    void HandlePointerMove(int, int) {}
    void HandlePointerDown(int, int, int) {}
    void HandlePointerUp(int, int, int) {}
    void HandlePointerExit() {}
    void HandleWheel(int) {}
    void HandleKeyDown(int) {}
    void HandleKeyUp(int) {}
    void HandleChar(int) {}
    void HandleFocusGained() {}
    void HandleFocusLost() {}
    void ReleaseHeldButtons() {}
    void ClearKeyStates() { for (bool& k : mKeyDown) k = false; }

    VexaAppBase* mApp = nullptr;
    Image* mImage = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    int mUpdateCount = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mDownButtons = 0;
    bool mMouseIn = false;
    bool mKeyDown[255] = {};
};

} // namespace Vexa
