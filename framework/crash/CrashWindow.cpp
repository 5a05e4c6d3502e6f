/*
 * Hosts one crash panel in a platform window of its own. The constructor makes the window, an
 * offscreen image and a widget manager that draws the panel into that image. Each Pump drains the
 * window's events, turns the Windows-style messages into widget manager calls, then updates and
 * draws the panel and copies the image's pixels (4 bytes each) to the window. Run repeats Pump
 * about every 15 ms until the panel's choice is no longer pending. The panel is borrowed, and the
 * destructor detaches it before the manager and window go.
 */
#include "framework/crash/CrashWindow.h"

#include <chrono>
#include <thread>

#include "framework/app/QueuedMessage.h"
#include "framework/graphics/DDImage.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

CrashWindow::CrashWindow(const std::string& caption, int x, int y, CrashPanel* panel) : mPanel(panel) {
    mWindow = std::make_unique<PlatformWindow>(caption, panel->mWidth, panel->mHeight, false, x, y);
    // When the platform window fails, the screen and manager are never made. IsValid then reports
    // false, and Pump and Run do nothing.
    if (!mWindow->IsValid()) return;
    mScreen = std::make_unique<DDImage>(nullptr);
    mScreen->Create(panel->mWidth, panel->mHeight);
    mManager = std::make_unique<WidgetManager>(nullptr);
    mManager->SetScreenSize(panel->mWidth, panel->mHeight);
    mManager->SetScreenImage(mScreen.get());
    mManager->AddChild(panel);
    if (panel->mFirstFocus) mManager->SetFocusWidget(panel->mFirstFocus);
    mWindow->Show();
    mWindow->Raise();
}

CrashWindow::~CrashWindow() {
    // Detaching first means destroying the manager does not act on the caller's panel. mManager is
    // null when the window failed.
    if (mManager) mManager->RemoveChild(mPanel);
    mManager.reset();
    mWindow.reset();
}

bool CrashWindow::IsValid() const { return mManager != nullptr; }

void CrashWindow::Deliver(unsigned message, uint32_t wParam, int32_t lParam) {
    WidgetManager& m = *mManager;
    // lParam packs x in its low 16 bits and y in its high 16, both read signed, so a pointer left
    // of or above the window gives negative positions.
    const int x = LoWordSigned(lParam), y = HiWordSigned(lParam);
    switch (message) {
    case WM_CLOSE: mPanel->Dismiss(); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Whether the panel took this key is kept for the WM_CHAR that the same keystroke sends
        // next, so that character is dropped too.
        mKeyAnswered = mPanel->PreviewKey(static_cast<int>(wParam));
        if (!mKeyAnswered) m.HandleKeyDown(static_cast<int>(wParam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: m.HandleKeyUp(static_cast<int>(wParam)); break;
    case WM_CHAR:
        // The character of a key the panel answered is not typing.
        if (!mKeyAnswered) m.HandleChar(static_cast<int>(wParam));
        break;
    case WM_MOUSEMOVE: m.HandlePointerMove(x, y); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m.HandlePointerMove(x, y);
        // A double click moves the pointer there first, then arrives as a click count of 2.
        m.HandlePointerDown(x, y, message == WM_LBUTTONDOWN ? 1 : 2);
        break;
    case WM_LBUTTONUP: m.HandlePointerUp(x, y, 1); break;
    // The high word of wParam over 120 gives whole wheel steps. For example, 240 gives 2 and -120
    // gives -1, while any movement under 120 in size gives 0.
    case WM_MOUSEWHEEL: m.HandleWheel(HiWordSigned(static_cast<int32_t>(wParam)) / 120); break;
    case WM_ACTIVATEAPP:
        if (wParam) m.HandleFocusGained();
        else m.HandleFocusLost();
        break;
    // Invalidating everything makes the next DrawScreen repaint the whole panel.
    case WM_PAINT: m.InvalidateEverything(); break;
    default: break;
    }
}

void CrashWindow::Pump() {
    if (!IsValid()) return;
    // The window source and the message handler both run on this object; the handler ignores its
    // first argument.
    PlatformWindow::PumpEvents([this] { return mWindow.get(); },
                               [this](int, unsigned message, uint32_t wParam, int32_t lParam) {
                                   Deliver(message, wParam, lParam);
                               });
    mManager->UpdateFrame();
    mManager->DrawScreen();
    // Shown every time, not only when drawn: the desktop may have lost the picture without telling.
    mWindow->PresentPixels(mScreen->GetBits(), mScreen->GetWidth(), mScreen->GetHeight(), mScreen->GetWidth() * 4);
}

CrashChoice CrashWindow::Run() {
    // An invalid window returns kPending at once without pumping.
    while (IsValid() && mPanel->mChoice == CrashChoice::kPending) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return mPanel->mChoice;
}

} // namespace Vexa
