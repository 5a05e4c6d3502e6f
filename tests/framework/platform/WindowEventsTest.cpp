#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "framework/platform/PlatformWindow.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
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

// A turn of the wheel away from the user is +1 at the widget with the focus, towards the user -1,
// whatever the number of notches; a desktop set to "natural" scrolling reports them flipped.
TEST(WindowEventsTest, WheelNotchesKeepTheirSignOnTheWayToTheFocusWidget) {
    if (!PlatformInitVideo()) GTEST_SKIP() << "no video driver";
    class WheelWidget : public Widget {
    public:
        void WheelTurned(int delta) override { mDeltas.push_back(delta); }
        std::vector<int> mDeltas;
    } widget;
    TestApp app;
    app.mWidgetManager->AddChild(&widget);
    app.mWidgetManager->SetFocusWidget(&widget);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const struct {
        int y;
        bool flipped;
    } turns[] = {{1, false}, {-1, false}, {3, false}, {-2, false}, {1, true}, {-4, true}};
    for (const auto& t : turns) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = t.y;
        e.wheel.direction = t.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    PlatformWindow::PumpEvents([] { return nullptr; }, [&app](int window, unsigned message, uint32_t w, int32_t l) {
        app.WindowProc(window, message, w, l);
    });
    while (app.ProcessQueuedMessages(true)) {
    }
    EXPECT_EQ(widget.mDeltas, (std::vector<int>{1, -1, 3, -2, -1, 4}));
    app.mWidgetManager->RemoveChild(&widget);
}

} // namespace
