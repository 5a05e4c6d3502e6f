#include "framework/platform/PlatformWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/app/QueuedMessage.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FitRect.h"
#include "framework/platform/KeyMap.h"
#include "framework/platform/PlatformCursor.h"

namespace Vexa {
namespace {

bool gVideoUp = false;
bool gVideoFailed = false;
int gLastDisplay = 0;

} // namespace

SDL_Rect FitRect(int winW, int winH, int picW, int picH) {
    SDL_Rect r{0, 0, winW, winH};
    if (picW <= 0 || picH <= 0 || winW <= 0 || winH <= 0) return r;
    if (static_cast<long long>(winW) * picH > static_cast<long long>(winH) * picW) {
        r.w = static_cast<int>(static_cast<long long>(winH) * picW / picH);
        r.x = (winW - r.w) / 2;
    } else {
        r.h = static_cast<int>(static_cast<long long>(winW) * picH / picW);
        r.y = (winH - r.h) / 2;
    }
    return r;
}

namespace {

uint32_t MouseButtonBits(Uint32 state) {
    uint32_t bits = 0;
    if (state & SDL_BUTTON_LMASK) bits |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK) bits |= MK_RBUTTON;
    if (state & SDL_BUTTON_MMASK) bits |= MK_MBUTTON;
    SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) bits |= MK_SHIFT;
    if (mod & KMOD_CTRL) bits |= MK_CONTROL;
    return bits;
}

// Keys that produce no text event but do produce a character message on the system we mirror.
int ControlCharFor(int vk) {
    switch (vk) {
    case 8: return 8;
    case 9: return 9;
    case 13: return 13;
    case 27: return 27;
    default: return 0;
    }
}

// Whether the environment names an X or Wayland desktop to show windows on.
bool DesktopNamed() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

} // namespace

bool PlatformInitVideo() {
    if (gVideoUp) return true;
    if (gVideoFailed) return false;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // With a desktop named and no driver asked for, SDL falls back to one that shows nothing when
    // the desktop's server does not answer at once (seen right after another client left a busy
    // X server): the game would then run without a window. Such a start is tried again for up
    // to two seconds before the fallback is taken.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool desktopNamed = !(asked && *asked) && DesktopNamed();
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            gVideoFailed = true;
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool showsNothing = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        DebugOutputF("Video driver: %s\n", driver ? driver : "none");
        if (!desktopNamed || !showsNothing || attempt == 20) break;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Delay(100);
    }
    gVideoUp = true;
    return true;
}

bool PlatformHasDisplay() {
    const char* headless = std::getenv("VEXA_HEADLESS");
    if (headless && *headless && *headless != '0') return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    return DesktopNamed();
}

bool PlatformVideoIsUp() { return gVideoUp; }

void PlatformShutdownVideo() {
    if (gVideoUp) {
        FreeAllCursors();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    gVideoUp = false;
}

PlatformWindow::PlatformWindow(const std::string& title, int width, int height, bool fullScreen, int x, int y)
    : mWidth(width), mHeight(height), mFullScreen(fullScreen) {
    if (!PlatformInitVideo()) return;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    int px = x < 0 ? SDL_WINDOWPOS_CENTERED : x;
    int py = y < 0 ? SDL_WINDOWPOS_CENTERED : y;
    int w = width, h = height;
    if (fullScreen) {
        // Desktop full screen is only a request to the window manager. Created borderless over the
        // whole display, the window covers it even where no window manager honours the request.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(gLastDisplay, &bounds) == 0 || SDL_GetDisplayBounds(0, &bounds) == 0) {
            px = bounds.x;
            py = bounds.y;
            w = bounds.w;
            h = bounds.h;
        }
    }
    mWindow = SDL_CreateWindow(title.c_str(), px, py, w, h, flags);
    if (!mWindow) return;
    ChoosePresenter();
}

PlatformWindow::~PlatformWindow() {
    // The next window (say, after a switch to full screen) opens on the display this one was on.
    if (mWindow) {
        const int display = SDL_GetWindowDisplayIndex(mWindow);
        if (display >= 0) gLastDisplay = display;
    }
    if (mTexture) SDL_DestroyTexture(mTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
}

void PlatformWindow::Show() {
    if (mWindow) SDL_ShowWindow(mWindow);
}
void PlatformWindow::Hide() {
    if (mWindow) SDL_HideWindow(mWindow);
}
void PlatformWindow::Raise() {
    if (mWindow) SDL_RaiseWindow(mWindow);
}
void PlatformWindow::Restore() {
    if (mWindow) SDL_RestoreWindow(mWindow);
}
bool PlatformWindow::IsMinimized() const {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED);
}
bool PlatformWindow::IsShown() const { return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN); }
void PlatformWindow::GetSize(int& width, int& height) const {
    width = height = 0;
    if (mWindow) SDL_GetWindowSize(mWindow, &width, &height);
}
void PlatformWindow::SetTitle(const std::string& title) {
    if (mWindow) SDL_SetWindowTitle(mWindow, title.c_str());
}
bool PlatformWindow::SetIcon(const uint32_t* pixels, int width, int height) {
    if (!mWindow || !pixels || width <= 0 || height <= 0) return false;
    // SDL only reads the pixels while it hands the icon to the window system.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_SetWindowIcon(mWindow, surface);
    SDL_FreeSurface(surface);
    return true;
}
void PlatformWindow::GetPosition(int& x, int& y) const {
    x = y = 0;
    if (mWindow) SDL_GetWindowPosition(mWindow, &x, &y);
}
void PlatformWindow::SetPosition(int x, int y) {
    if (mWindow) SDL_SetWindowPosition(mWindow, x, y);
}

bool PlatformWindow::GetWorkArea(int& x, int& y, int& width, int& height) {
    SDL_Rect r;
    if (!PlatformInitVideo() || SDL_GetDisplayUsableBounds(0, &r) != 0) return false;
    x = r.x;
    y = r.y;
    width = r.w;
    height = r.h;
    return true;
}

int PlatformWindow::GetRefreshRate() const {
    SDL_DisplayMode mode;
    int index = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void PlatformWindow::MapToPicture(int winW, int winH, int picW, int picH, int wx, int wy, int& px, int& py) {
    px = wx;
    py = wy;
    if (winW == picW && winH == picH) return;
    SDL_Rect r = FitRect(winW, winH, picW, picH);
    if (r.w <= 0 || r.h <= 0) return;
    // Rounded down also left of and above the picture, so that a bar never maps onto its edge.
    auto scale = [](int v, int num, int den) {
        const long long p = static_cast<long long>(v) * num;
        return static_cast<int>(p >= 0 ? p / den : -((-p + den - 1) / den));
    };
    px = scale(wx - r.x, picW, r.w);
    py = scale(wy - r.y, picH, r.h);
}

void PlatformWindow::WindowToPicture(int wx, int wy, int& px, int& py) const {
    px = wx;
    py = wy;
    if (!mWindow) return;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(mWindow, &winW, &winH);
    MapToPicture(winW, winH, mWidth, mHeight, wx, wy, px, py);
}

bool PlatformWindow::GetMousePosition(int& x, int& y) const {
    if (!mWindow) return false;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    WindowToPicture(wx, wy, x, y);
    return SDL_GetMouseFocus() == mWindow;
}

void PlatformWindow::CaptureMouse(bool capture) {
    if (mWindow) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

uint32_t PlatformWindow::GetId() const { return mWindow ? SDL_GetWindowID(mWindow) : 0; }

void PlatformWindow::GlobalToPicture(int& x, int& y) const {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    if (mWindow) SDL_GetWindowPosition(mWindow, &wx, &wy);
    WindowToPicture(gx - wx, gy - wy, x, y);
}

void PlatformWindow::PumpEvents(const MainWindowSource& currentMain, const MessageSink& sink) {
    if (!gVideoUp) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Asked again for every event: a message of this pass (Alt+Enter) may have replaced the window.
        PlatformWindow* main = currentMain();
        if (main && !main->mWindow) main = nullptr;
        TranslateEvent(e, main, sink);
    }
}

void PlatformWindow::TranslateEvent(const SDL_Event& e, PlatformWindow* main, const MessageSink& sink) {
    const Uint32 mainId = main ? SDL_GetWindowID(main->mWindow) : 0;
    // Pointer events name the window they happened in; one that is gone by now (replaced earlier in
    // the same pass) has coordinates that mean nothing in the current one.
    auto fromOtherWindow = [mainId](Uint32 id) { return id != 0 && id != mainId; };
    switch (e.type) {
    case SDL_QUIT:
        sink(kMainWindow, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT: {
        if (!main || e.window.windowID != mainId) break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: sink(kMainWindow, WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: sink(kMainWindow, WM_ACTIVATEAPP, 1, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: sink(kMainWindow, WM_ACTIVATEAPP, 0, 0); break;
        case SDL_WINDOWEVENT_MINIMIZED: sink(kMainWindow, WM_SIZE, SIZE_MINIMIZED, 0); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            sink(kMainWindow, WM_SIZE, SIZE_RESTORED, MakeLParam(main->mWidth, main->mHeight));
            break;
        case SDL_WINDOWEVENT_MOVED: sink(kMainWindow, WM_MOVE, 0, MakeLParam(e.window.data1, e.window.data2)); break;
        case SDL_WINDOWEVENT_EXPOSED: sink(kMainWindow, WM_PAINT, 0, 0); break;
        default: break;
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int vk = VirtualKeyFromSdl(e.key.keysym.sym);
        if (vk == 0) break;
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        bool down = e.type == SDL_KEYDOWN;
        // As on the system we mirror: with Alt held (and for Alt itself) keys are "system" keys.
        unsigned msg = (alt || vk == 18) ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        sink(kMainWindow, msg, static_cast<uint32_t>(vk), e.key.repeat ? 0x40000000 : 0);
        if (down) {
            int ch = ControlCharFor(vk);
            if (ch && !alt) sink(kMainWindow, WM_CHAR, static_cast<uint32_t>(ch), 0);
            if (alt && vk >= 'A' && vk <= 'Z')
                sink(kMainWindow, WM_SYSCHAR, static_cast<uint32_t>((e.key.keysym.mod & KMOD_SHIFT) ? vk : vk + 32), 0);
        }
        break;
    }
    case SDL_TEXTINPUT: {
        // One character message per byte of plain ASCII; other text has no 8-bit meaning here.
        for (const char* p = e.text.text; *p; ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c >= 32 && c < 127) sink(kMainWindow, WM_CHAR, c, 0);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        // The next motion over the current window tells where the pointer is in it.
        if (fromOtherWindow(e.motion.windowID)) break;
        int x = e.motion.x, y = e.motion.y;
        if (main) main->WindowToPicture(e.motion.x, e.motion.y, x, y);
        sink(kMainWindow, WM_MOUSEMOVE, MouseButtonBits(e.motion.state), MakeLParam(x, y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int x = e.button.x, y = e.button.y;
        // A press or release must not be lost (a widget would stay held): it reaches the current
        // window at the pointer's place in it.
        if (fromOtherWindow(e.button.windowID)) {
            if (main) main->GlobalToPicture(x, y);
        } else if (main) {
            main->WindowToPicture(e.button.x, e.button.y, x, y);
        }
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
        unsigned msg = 0;
        if (e.button.button == SDL_BUTTON_LEFT) msg = down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
        else if (e.button.button == SDL_BUTTON_RIGHT) msg = down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
        else if (e.button.button == SDL_BUTTON_MIDDLE) msg = down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
        if (msg) sink(kMainWindow, msg, MouseButtonBits(SDL_GetMouseState(nullptr, nullptr)), MakeLParam(x, y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        int notches = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches != 0) {
            uint32_t w = (static_cast<uint32_t>(static_cast<uint16_t>(notches * 120)) << 16);
            sink(kMainWindow, WM_MOUSEWHEEL, w, 0);
        }
        break;
    }
    default: break;
    }
}

} // namespace Vexa
