/*
 * Builds and rebuilds the main window and its display, picking framed or full screen and falling
 * back between those forms, and between 3D and 2D, when initialisation fails. PumpWindowMessages
 * turns platform events into WindowProc calls and also makes WM_TIMER ticks from mFrameTime.
 * WindowProc handles a few messages at once and queues input, move, size, activation, timer and
 * close messages in mMessageQueue. ProcessQueuedMessages then records each queued message for the
 * demo and hands it to DeliverQueuedMessage, which passes keys, characters and mouse events to the
 * widget manager. The timer ticks also drive pointer enter and exit detection and the timeouts for
 * opening a link.
 */
#include "framework/app/VexaAppBase.h"

#include "framework/app/WindowPlacement.h"

#include <cstdlib>

#include "framework/demo/Demo.h"
#include "framework/diagnostics/Diagnostics.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Clock.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/SingleInstance.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

// Returns false when no icon path is set, when there is no valid window, or when the image will
// not load; otherwise it returns the result of SetIcon.
bool VexaAppBase::ApplyWindowIcon() {
    if (mWindowIconImage.empty() || !mWindow || !mWindow->IsValid()) return false;
    std::unique_ptr<ImageLib::Image> icon = ImageLib::LoadImageFile(mWindowIconImage, true);
    if (!icon) {
        DebugOutput("Window icon not found: " + mWindowIconImage + "\r\n");
        return false;
    }
    return mWindow->SetIcon(icon->mBits.data(), icon->mWidth, icon->mHeight);
}

void VexaAppBase::CreateMainWindow() {
    if (mWindow) {
        // The widget manager lets go of the screen image before the display and the window that
        // back it are destroyed.
        mWidgetManager->SetScreenImage(nullptr);
        // Textures live on the window's renderer: the display lets them go first.
        if (mDisplay) mDisplay->ReleaseWindow();
        delete mWindow;
        mWindow = nullptr;
    }

    // The window is framed during a replay, or when windowed mode is chosen and the desktop mode
    // was not changed. x and y stay -1 unless the work area is known.
    const bool framed = IsDemoPlaying() || (mIsWindowed && !mDesktopModeChanged);
    int x = -1, y = -1;
    if (framed) {
        WorkArea area;
        if (PlatformWindow::GetWorkArea(area.mX, area.mY, area.mWidth, area.mHeight))
            PlaceFramedWindow(area, mWidth, mHeight, mPreferredX, mPreferredY, x, y);
    }
    mWindow = new PlatformWindow(mTitle, mWidth, mHeight, !framed, x, y);
    // mIsPhysWindowed records the form actually built, which can differ from mIsWindowed: a replay
    // is framed even when full screen was chosen.
    mIsPhysWindowed = framed;
    // A window that failed to open does not stop the run.
    if (!mWindow->IsValid()) DebugOutput("No display: running without a window.\r\n");
    if (mIsScreenSaver) StartScreenSaverFilter();
    ApplyWindowIcon();

    if (!mDisplay) mDisplay = CreateNativeDisplay();
    // The stored choice is read once per process, so a window rebuilt after a mode change keeps
    // the current mIs3D.
    if (!m3DSettingRead) {
        m3DSettingRead = true;
        // A stored choice is the player's and overrides the automatic decision, whichever way it went.
        bool stored = false;
        if (ReadRegBool("Is3D", stored)) {
            mAutoEnable3D = false;
            mUserDecided3D = true;
            mIs3D = stored;
        }
        mDisplay->Set3D(mIs3D);
        mDisplay->Decide3DAutomatically(mAutoEnable3D);
    }

    // Surfaces are released before InitDisplay and restored only after it succeeds; every failure
    // path below returns before RestoreImageSurfaces.
    OnDisplayReset();
    ReleaseImageSurfaces();
    int result = mDisplay->InitDisplay(mWindow, mWidth, mHeight, framed);
    mRefreshRate = mDisplay->GetRefreshRate();
    mDemo->RecordVideoData(framed, mRefreshRate);
    // The display may have decided 3D itself.
    if (result == RESULT_OK) mIs3D = mDisplay->Is3D();
    // When the 3D test asks for a reset, the stored choice is deleted so that 3D is decided
    // afresh.
    if (mDisplay->Test3DWantsReset()) DeleteRegValue("Is3D");

    // Windowed mode failed on colour depth: windowed mode is barred and full screen is tried. If
    // full screen had already failed, no form is left and the run exits.
    if (result == RESULT_INVALID_COLORDEPTH && mIsWindowed) {
        if (mFullScreenFailed) {
            ShowFatalError("Please set your desktop color depth to 16 bit.");
            std::exit(1);
        }
        mWindowedModeBarred = true;
        ChangeScreenMode(false);
        return;
    }
    // Full screen failed: the next try is a window, unless windowed mode is already barred.
    if (!mIsWindowed && (result == RESULT_EXCLUSIVE_FAIL || result == RESULT_DISPCHANGE_FAIL)) {
        // With windows barred as well there is no form left to show the game in.
        if (mWindowedModeBarred) {
            ShowFatalError("Please set your desktop color depth to 16 bit.");
            std::exit(1);
        }
        mFullScreenFailed = true;
        ChangeScreenMode(true);
        return;
    }
    // An unknown failure falls back to 2D through SetThreeD.
    if (result == RESULT_UNKNOWN) {
        DebugOutput(mDisplay->GetErrorText() + "\r\n");
        SetThreeD(false, true);
        return;
    }
    // Any other failure is fatal only when 3D is already off; with 3D on, 2D is tried.
    if (result != RESULT_OK) {
        if (!mIs3D) {
            ShowFatalError(std::string("Failed to initialize DirectDraw: ") + DisplayResultName(result) + " " +
                           mDisplay->GetErrorText());
            std::exit(1);
        }
        SetThreeD(false, true);
        return;
    }

    // A window rebuilt while minimised counts as restored, so the automatic mute that minimising
    // applied is lifted.
    if (mMinimized) {
        mMinimized = false;
        if (mMuteOnLostFocus) Unmute(true);
        CheckFocus();
    }
    RestoreImageSurfaces();
    mWidgetManager->SetScreenImage(mDisplay->GetScreenImage());
    mWidgetManager->InvalidateEverything();
    UpdateScreenSaverInhibit();
    mTimerRunning = true;
    // The frame clock restarts from now, so the first WM_TIMER comes one full mFrameTime later.
    mLastTimerMessageTime = TickCount();
}

void VexaAppBase::SetThreeD(bool enabled, bool reinitialise) {
    // When the display already matches, or there is no display, only mIs3D changes and m3DChanged
    // is left alone, so ConfirmHardwareAcceleration will not ask about it.
    if (!mDisplay || enabled == mDisplay->Is3D()) {
        mIs3D = enabled;
        return;
    }
    // Marks the run so that ConfirmHardwareAcceleration asks at the end.
    m3DChanged = true;
    mIs3D = enabled;
    mDisplay->Set3D(enabled);
    if (!reinitialise) return;
    mWidgetManager->SetScreenImage(nullptr);
    OnDisplayReset();
    RebuildImageSurfaces();
    const int result = mDisplay->InitDisplay(mWindow, mWidth, mHeight, mIsPhysWindowed);
    // During playback, mRefreshRate keeps its current value.
    if (!IsDemoPlaying()) mRefreshRate = mDisplay->GetRefreshRate();
    if (result != RESULT_OK) {
        // A failed 3D start gets one 2D attempt through the recursive call; a failed 2D start
        // exits.
        if (enabled) {
            DebugOutput(mDisplay->GetErrorText() + "\r\n");
            SetThreeD(false, true);
            return;
        }
        ShowFatalError(std::string("Failed to initialize DirectDraw: ") + DisplayResultName(result) + " " +
                       mDisplay->GetErrorText());
        std::exit(1);
    }
    RestoreImageSurfaces();
    mWidgetManager->SetScreenImage(mDisplay->GetScreenImage());
    mWidgetManager->InvalidateEverything();
}

void VexaAppBase::SetMouseCapture(bool on) {
    // The flag is kept even when there is no window to capture on.
    mMouseCaptured = on;
    if (mWindow) mWindow->CaptureMouse(on);
}

// Publishes the pointer into mPointerX, mPointerY and mPointerInside; during playback the recorded
// position replaces the live one.
void VexaAppBase::PublishPointer() {
    int x = 0, y = 0;
    bool inside = mWindow && mWindow->GetMousePosition(x, y);
    if (IsDemoPlaying()) {
        // The software cursor shows the recorded pointer, not the viewer's.
        x = mDemo->mReplayX;
        y = mDemo->mReplayY;
        inside = true;
    }
    mPointerX = x;
    mPointerY = y;
    mPointerInside = inside;
}

bool VexaAppBase::ReadPointer(int& x, int& y) {
    x = y = 0;
    if (!mWindow || !mWindow->IsValid()) return false;
    const bool over = mWindow->GetMousePosition(x, y);
    // Away from the window, the place the window last saw is stale: the desktop knows the real one
    // (asked only as the pointer leaves: it is a round trip to the display server).
    if (!over && mWidgetManager->mMouseIn) mWindow->GlobalToPicture(x, y);
    // True only over the window and within 0..mWidth-1 and 0..mHeight-1, so x == mWidth counts as
    // outside.
    return over && x >= 0 && y >= 0 && x < mWidth && y < mHeight;
}

// The steps run in order: the single-instance notification, then platform events, the pointer, the
// monitor power (screensaver only), and then at most one WM_TIMER with wParam 100.
void VexaAppBase::PumpWindowMessages() {
    if (mSingleInstance && mSingleInstance->PollNotified())
        WindowProc(kMainWindow, WM_APP_NOTIFY, 0, 0);
    // The getter reads mWindow on each call instead of taking a copy now.
    PlatformWindow::PumpEvents([this] { return mWindow; }, [this](int window, unsigned message, uint32_t wParam, int32_t lParam) {
        WindowProc(window, message, wParam, lParam);
    });
    PublishPointer();
    if (mIsScreenSaver) PollMonitorPower(TickCount());
    if (mTimerRunning) {
        uint32_t now = TickCount();
        // Unsigned subtraction still works when the tick count wraps. With mFrameTime 10 and the
        // last tick at 1000, a tick comes at 1010 and not at 1009.
        if (now - mLastTimerMessageTime >= static_cast<uint32_t>(mFrameTime)) {
            mLastTimerMessageTime = now;
            WindowProc(kMainWindow, WM_TIMER, 100, 0);
        }
    }
}

// Returns true when the message was handled here. In a screensaver the filter sees every message
// first, including WM_TIMER from the pump.
bool VexaAppBase::WindowProc(int window, unsigned message, uint32_t wParam, int32_t lParam) {
    if (mIsScreenSaver && FilterScreenSaverMessage(window, message, wParam, lParam)) return true;
    switch (message) {
    case WM_DESTROY:
        DebugOutputF("DESTROYED HWND: %d\r\n", window);
        return false;
    case WM_PAINT:
        if (mInitialized && !mHidden && mInMainLoop) PresentScreen();
        return true;
    case WM_QUERYENDSESSION:
        Shutdown();
        return true;
    case WM_APP_NOTIFY:
        if (mWindow) {
            if (mWindow->IsMinimized()) mWindow->Restore();
            mWindow->Raise();
        }
        return true;
    case WM_SETCURSOR:
        if (!mHidden) RefreshCursor();
        return true;
    case WM_ERASEBKGND:
        return true;
    case WM_NCLBUTTONDOWN:
        mLastTime = TickCount();
        mUpdateTimeAcc = 0.0;
        return false;
    case WM_SYSCHAR:
        return FilterSysChar(static_cast<int>(wParam));
    default:
        break;
    }

    // Activation is noted at once, before queuing, and not during playback, where the recorded
    // state applies.
    if (message == WM_ACTIVATEAPP && !IsDemoPlaying() && window == kMainWindow) mActive = wParam != 0;

    // The mouse range takes in button messages and the wheel.
    const bool queued =
        message == WM_MOVE || message == WM_SIZE || message == WM_CLOSE || message == WM_KEYDOWN ||
        message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP ||
        message == WM_TIMER || message == WM_ACTIVATEAPP || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
    // In popup mode the queued kinds are dropped and not queued.
    if (!queued || mPopupMode) return false;

    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        // Key codes 17 and 18 set the Ctrl and Alt flags before queuing; a key down that
        // PreviewKeyDown takes is not queued.
        if (wParam == 17) mCtrlDown = down;
        if (wParam == 18) mAltDown = down;
        if (down && PreviewKeyDown(static_cast<int>(wParam), mCtrlDown, mAltDown)) return true;
    }
    // While a demo plays, the user's typing steers the playback; only replayed input reaches the game.
    if (IsDemoPlaying() && message == WM_CHAR) mDemo->HandlePlaybackKey(static_cast<int>(wParam));
    if (IsDemoPlaying() && message == WM_KEYDOWN) HandleDebugKey(static_cast<int>(wParam));

    bool added = false;
    // Nothing is queued behind a pending WM_CLOSE, and a WM_TIMER right behind another is merged
    // into it: [KEYDOWN, TIMER] + TIMER stays as it is, while [TIMER, KEYDOWN] + TIMER grows.
    const bool behindClose = !mMessageQueue.empty() && mMessageQueue.back().mMessage == WM_CLOSE;
    const bool coalesce = message == WM_TIMER && !mMessageQueue.empty() && mMessageQueue.back().mMessage == WM_TIMER;
    if (!behindClose && !coalesce) {
        mMessageQueue.push_back(QueuedMessage{window, message, wParam, lParam});
        added = true;
    }

    if (message == WM_SYSKEYDOWN) {
        // System key 13 switches the screen mode, unless a mode is barred or has failed, and takes
        // back the message it just queued so the game never sees it. Other system keys report
        // handled, apart from 115.
        if (wParam == 13 && !mWindowedModeBarred && !mFullScreenFailed) {
            if (added) mMessageQueue.pop_back();
            ChangeScreenMode(!mIsWindowed);
            mWidgetManager->ClearKeyStates();
            return true;
        }
        if (wParam == 115) return false;  // Alt+F4: the desktop closes the window
        return true;
    }
    if (message == WM_CLOSE) {
        // A close is both queued and announced at once through OnCloseRequest.
        OnCloseRequest();
        return true;
    }
    return false;
}

// Takes messages from the front, one message when single is set and otherwise until the queue is
// empty; it returns whether messages remain. Each message is recorded, playback included.
bool VexaAppBase::ProcessQueuedMessages(bool single) {
    while (!mMessageQueue.empty()) {
        QueuedMessage msg = mMessageQueue.front();
        mMessageQueue.pop_front();
        RecordDemoMessage(msg);
        // During playback only the user's close request is delivered: the window must still close.
        if (!IsDemoPlaying() || msg.mMessage == WM_CLOSE) DeliverQueuedMessage(msg);
        if (single) break;
    }
    return !mMessageQueue.empty();
}

void VexaAppBase::DeliverQueuedMessage(const QueuedMessage& msg) {
    const uint32_t now = TickCount();
    switch (msg.mMessage) {
    case WM_MOVE:
        // The preferred position is saved only for a framed window that is not minimised, so the
        // position of a minimised window is never stored.
        if (msg.mWindow == kMainWindow && mIsPhysWindowed && mWindow && !mWindow->IsMinimized())
            mWindow->GetPosition(mPreferredX, mPreferredY);
        break;
    case WM_SIZE:
        if (msg.mWindow == kMainWindow && !mShuttingDown) {
            // The automatic mute follows only a change in the minimised state; CheckFocus runs on
            // every size message.
            bool minimized = msg.mWParam == SIZE_MINIMIZED;
            if (minimized != mMinimized) {
                mMinimized = minimized;
                if (mMuteOnLostFocus) {
                    if (minimized) {
                        Mute(true);
                    } else {
                        Unmute(true);
                        mWidgetManager->InvalidateEverything();
                    }
                }
            }
            CheckFocus();
        }
        break;
    case WM_ACTIVATEAPP:
        if (msg.mWindow == kMainWindow && !mHidden && !mShuttingDown) {
            CheckFocus();
            if (mActive && !mIsPhysWindowed) mWidgetManager->InvalidateEverything();
            // Losing activation while a link is opening counts as the link having opened.
            if (mOpeningUrl && !mActive) OnOpenUrlDone(mOpeningUrlText);
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        mLastInputTime = mLastTimerTickTime;
        DeliverKeyDown(static_cast<int>(msg.mWParam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        mLastInputTime = mLastTimerTickTime;
        mWidgetManager->HandleKeyUp(static_cast<int>(msg.mWParam));
        break;
    case WM_CHAR:
        mLastInputTime = mLastTimerTickTime;
        mWidgetManager->HandleChar(static_cast<int>(msg.mWParam));
        break;
    case WM_TIMER:
        if (!mHidden && mInMainLoop) {
            if (mOpeningUrl) {
                // A gap of more than 500 ms between ticks restarts the settling clock. After 5000
                // ms without a gap, the link counts as opened if 8000 ms have passed and the app
                // is inactive, or as failed if 12000 ms have passed and the app is still active.
                if (now - mLastTimerTickTime > 500) mUrlSettleStart = now;
                if (now - mUrlSettleStart > 5000) {
                    if (now - mOpeningUrlTime > 8000 && !mActive) OnOpenUrlDone(mOpeningUrlText);
                    else if (now - mOpeningUrlTime > 12000 && mActive) OnOpenUrlFailed(mOpeningUrlText);
                }
            }
            mLastTimerTickTime = now;
            int x = 0, y = 0;
            const bool inside = ReadPointer(x, y);
            // Entering and leaving are found by polling on the timer; a leave passes the last
            // position.
            if (inside != mWidgetManager->mMouseIn) {
                RecordMouseInside(inside);
                if (!inside) mWidgetManager->HandlePointerExit(x, y);
                mWidgetManager->mMouseIn = inside;
                RefreshCursor();
            }
        }
        break;
    case WM_MOUSEWHEEL:
        mLastInputTime = mLastTimerTickTime;
        // One wheel step is 120 units, so 240 gives 2 and -120 gives -1. Integer division
        // truncates, so 60 gives 0.
        mWidgetManager->HandleWheel(HiWordSigned(static_cast<int32_t>(msg.mWParam)) / 120);
        break;
    case WM_CLOSE:
        // A close of either the main or the invisible window shuts the app down.
        if (msg.mWindow == kMainWindow || msg.mWindow == kInvisibleWindow) {
            mUserClosed = true;
            Shutdown();
        }
        break;
    default:
        // The range stops at WM_MBUTTONDBLCLK because the wheel is handled above.
        if (msg.mMessage >= WM_MOUSEMOVE && msg.mMessage <= WM_MBUTTONDBLCLK && !mHidden) DeliverMouseMessage(msg);
        break;
    }
}

void VexaAppBase::DeliverKeyDown(int key) {
    // Key 68 pressed with keys 17 and 18 held switches debug keys on or off. While they are on,
    // HandleDebugKey sees each key first, and the widgets get only the keys it declines.
    if (key == 68 && mWidgetManager->mKeyDown[17] && mWidgetManager->mKeyDown[18]) {
        mDiagnostics->PlayConfirmationSound();
        mDebugKeysEnabled = !mDebugKeysEnabled;
    } else if (!(mDebugKeysEnabled && HandleDebugKey(key))) {
        mWidgetManager->HandleKeyDown(key);
    }
}

void VexaAppBase::DeliverMouseMessage(const QueuedMessage& msg) {
    mLastInputTime = mLastTimerTickTime;
    const int x = LoWordSigned(msg.mLParam);
    // Coordinates come from the low and high words of lParam.
    const int y = HiWordSigned(msg.mLParam);
    // Whether the mouse was inside before this message: the move marks it inside.
    const bool wasInside = mWidgetManager->mMouseIn;
    mWidgetManager->HandlePointerMove(x, y);
    if (!wasInside) {
        RecordMouseInside(true);
        mWidgetManager->mMouseIn = true;
        RefreshCursor();
    }
    const uint32_t held = msg.mWParam;
    // Button codes are 1 for left, -1 for right and 3 for middle; double clicks are 2 and -2, but
    // a middle double click stays 3. Any press captures the mouse.
    auto capture = [this](bool on) { SetMouseCapture(on); };
    switch (msg.mMessage) {
    case WM_LBUTTONDOWN: capture(true); mWidgetManager->HandlePointerDown(x, y, 1); break;
    case WM_LBUTTONDBLCLK: capture(true); mWidgetManager->HandlePointerDown(x, y, 2); break;
    case WM_RBUTTONDOWN: capture(true); mWidgetManager->HandlePointerDown(x, y, -1); break;
    case WM_RBUTTONDBLCLK: capture(true); mWidgetManager->HandlePointerDown(x, y, -2); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: capture(true); mWidgetManager->HandlePointerDown(x, y, 3); break;
    case WM_LBUTTONUP:
        // Capture is released only when, by the wParam flags, no other button is still held.
        if ((held & (MK_RBUTTON | MK_MBUTTON)) == 0) capture(false);
        mWidgetManager->HandlePointerUp(x, y, 1);
        break;
    case WM_RBUTTONUP:
        if ((held & (MK_LBUTTON | MK_MBUTTON)) == 0) capture(false);
        mWidgetManager->HandlePointerUp(x, y, -1);
        break;
    case WM_MBUTTONUP:
        if ((held & (MK_LBUTTON | MK_RBUTTON)) == 0) capture(false);
        mWidgetManager->HandlePointerUp(x, y, 3);
        break;
    default: break;
    }
}

} // namespace Vexa
