#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "framework/platform/PlatformWindow.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

uint32_t WindowIdOf(PlatformWindow* window) { return window ? window->GetId() : 0; }

void PushAltEnter(uint32_t windowId) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
}

void PushMotion(uint32_t windowId, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushButton(uint32_t windowId, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

class PumpingApp : public TestApp {
public:
    using TestApp::PumpWindowMessages;
};

// Alt+Enter replaces the window in the middle of an event pass. The events behind it in the same pass
// belong to the window that was just destroyed: they must not be read through it, motion over it is
// dropped and a button change reaches the new window.
TEST(WindowEventsTest, EventsBehindAModeSwitchInOnePassNeverTouchTheOldWindow) {
    PumpingApp app;
    app.mWidth = 800;
    app.mHeight = 600;
    app.CreateMainWindow();
    if (!app.mWindow || !app.mWindow->IsValid()) GTEST_SKIP() << "no video driver";
    app.mWindow->Show();
    for (int i = 0; i < 4; ++i) {
        const bool wasWindowed = app.mIsWindowed;
        const uint32_t oldId = WindowIdOf(app.mWindow);
        PushAltEnter(oldId);
        PushMotion(oldId, 10 + i, 20);
        PushButton(oldId, true, 10 + i, 20);
        PushMotion(0, 30, 40);
        app.mMessageQueue.clear();
        app.PumpWindowMessages();
        EXPECT_NE(app.mIsWindowed, wasWindowed);
        std::vector<unsigned> mouse;
        for (const QueuedMessage& m : app.mMessageQueue)
            if (m.mMessage >= WM_MOUSEMOVE && m.mMessage <= WM_MOUSEWHEEL) mouse.push_back(m.mMessage);
        EXPECT_EQ(mouse, (std::vector<unsigned>{WM_LBUTTONDOWN, WM_MOUSEMOVE})) << "pass " << i;
    }
}

} // namespace
