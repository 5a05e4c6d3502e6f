#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/platform/PresentedCopy.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Vexa {

// Receives the message records the event pump makes of SDL events (window, message id, parameters).
using MessageSink = std::function<void(int window, unsigned message, uint32_t wParam, int32_t lParam)>;
class PlatformWindow;
// Names the main window as it is now; a message handled during an event pass may replace it.
using MainWindowSource = std::function<PlatformWindow*()>;

// The main window over SDL2: a framed window or desktop full screen, presenting a software
// picture scaled and letterboxed when the window is larger.
class PlatformWindow {
public:
    PlatformWindow(const std::string& title, int width, int height, bool fullScreen, int x, int y);
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    bool IsValid() const { return mWindow != nullptr; }
    // The platform's number for this window, which its events carry (0 without a window).
    uint32_t GetId() const;
    void Show();
    void Hide();
    void Raise();
    void Restore();
    bool IsMinimized() const;
    bool IsFullScreen() const { return mFullScreen; }
    bool IsShown() const;
    // The window's size in window pixels (the desktop's size in full screen).
    void GetSize(int& width, int& height) const;
    void SetTitle(const std::string& title);
    // Shows a picture of 32-bit ARGB pixels (width x height, rows packed) as the window's icon.
    // False without a window or for an empty picture.
    bool SetIcon(const uint32_t* pixels, int width, int height);
    void GetPosition(int& x, int& y) const;
    void SetPosition(int x, int y);
    // The usable desktop area of the display the window is on.
    static bool GetWorkArea(int& x, int& y, int& width, int& height);

    // Uploads a picture of 32-bit ARGB pixels and shows it. False when the renderer failed.
    bool PresentPixels(const uint32_t* pixels, int width, int height, int pitchBytes);
    int GetRefreshRate() const;
    // Drawing on the graphics card: the presenter becomes an accelerated renderer (a software
    // OpenGL rasteriser included), handed out for the caller to draw and present with; null when
    // there is none, and presenting stays as it was. Released, presenting goes back to its own choice;
    // every texture made on the renderer must be gone by then.
    SDL_Renderer* UseAcceleratedRenderer();
    void ReleaseAcceleratedRenderer();
    bool IsAccelerated() const { return mAccelerated; }

    // Mouse position in picture coordinates (undoing the letterbox scaling); false outside the window.
    bool GetMousePosition(int& x, int& y) const;
    // Maps a window-pixel position to picture coordinates.
    void WindowToPicture(int wx, int wy, int& px, int& py) const;
    // The same for a picture of picW x picH shown scaled to fit, centred, in a window of winW x winH.
    // Positions on the bars beside or above the picture map outside it.
    static void MapToPicture(int winW, int winH, int picW, int picH, int wx, int wy, int& px, int& py);
    void CaptureMouse(bool capture);
    // The pointer's place on the desktop in this window's picture coordinates (outside it too).
    void GlobalToPicture(int& x, int& y) const;

    // Turns pending SDL events of every window into message records. The main window's events are
    // tagged as window 1. Each event is translated against the main window that exists when it is
    // taken: pointer motion over a window that is gone is dropped, a button change is moved over to
    // the current window at the pointer's place in it.
    static void PumpEvents(const MainWindowSource& currentMain, const MessageSink& sink);

private:
    // Presenting: through SDL's accelerated renderer, or, where OpenGL only rasterises on the
    // processor, by copying the changed part of the picture into the window's own surface.
    void ChoosePresenter();
    bool PresentThroughRenderer(const uint32_t* pixels, int width, int height, int pitchBytes);
    bool PresentToSurface(const uint32_t* pixels, int width, int height, int pitchBytes);

    static void TranslateEvent(const SDL_Event& e, PlatformWindow* main, const MessageSink& sink);

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    bool mSurfacePresent = false;
    bool mAccelerated = false;
    void* mLastSurface = nullptr;  // the window surface the last present went to
    uint32_t mLastFullUpdate = 0;
    PresentedCopy mUploaded;  // what the renderer's texture holds
    int mTexWidth = 0;
    int mTexHeight = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mFullScreen = false;
};

// Initialises SDL's video and event parts once per process; false when no display can be opened.
bool PlatformInitVideo();
bool PlatformHasDisplay();
bool PlatformVideoIsUp();
void PlatformShutdownVideo();

} // namespace Vexa
