/*
 * Handles what leaves the game's own screen: native message boxes, opening URLs and switching
 * between a window and fullscreen. A message box is bracketed by EnterSystemPopup and
 * LeaveSystemPopup. These flip a fullscreen display to a system surface, and afterwards restart
 * timing and drop held input. In screen saver mode, messages go to the error log instead. Screen
 * mode changes recreate the main window and rebind sound to it.
 */
#include "framework/app/VexaAppBase.h"

#include <cstdio>

#include "framework/diagnostics/Diagnostics.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/platform/Clock.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Shell.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

void VexaAppBase::EnterSystemPopup() {
    if (!mIsPhysWindowed && mDisplay) {
        mDisplay->FlipToSystemSurface();
        mPopupMode = true;
    }
}

void VexaAppBase::LeaveSystemPopup() {
    if (!mIsPhysWindowed) mPopupMode = false;
    // The box may have been up for a long time: no catch-up afterwards.
    mLastTime = TickCount();
    mUpdateTimeAcc = 0.0;
    mWidgetManager->ClearKeyStates();
    SetMouseCapture(false);
}

int VexaAppBase::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    if (mIsScreenSaver) {
        LogErrorToFile(text);
        // In screen saver mode nothing is shown: the text is logged and 1 is returned as the
        // answer.
        return 1;
    }
    EnterSystemPopup();
    int answer = PlatformMessageBox(text, caption, flags);
    LeaveSystemPopup();
    return answer;
}

void VexaAppBase::ShowFatalError(const std::string& text) {
    if (mIsScreenSaver) {
        LogErrorToFile(text);
        return;
    }
    // Fatal errors raised during shutdown are dropped.
    if (mShuttingDown) return;
    ShowMessageBox(text, "FATAL ERROR", MB_ICONERROR);
}

void VexaAppBase::LogErrorToFile(const std::string& text) { mDiagnostics->LogErrorToFile(text); }

bool VexaAppBase::OpenUrl(const std::string& url, bool quitAfter) {
    // Asking again for the URL that is already being opened does nothing and reports success.
    if (mOpeningUrl && url == mOpeningUrlText) return true;
    mOpeningUrlText = url;
    mQuitAfterUrl = quitAfter;
    mOpeningUrlTime = TickCount();
    mUrlSettleStart = mOpeningUrlTime;
    mOpeningUrl = true;
    if (ShellOpenUrl(url)) return true;
    // On failure the pending state is cleared at once, so the same URL can be tried again.
    OnOpenUrlFailed(url);
    return false;
}

void VexaAppBase::OnOpenUrlFailed(const std::string& /*url*/) {
    mOpeningUrl = false;
    mOpeningUrlText.clear();
}

void VexaAppBase::OnOpenUrlDone(const std::string& /*url*/) {
    mOpeningUrl = false;
    mOpeningUrlText.clear();
    // mQuitAfterUrl, set by OpenUrl, decides whether finishing the open shuts the application
    // down.
    if (mQuitAfterUrl) Shutdown();
}

void VexaAppBase::ChangeScreenMode(bool windowed, bool is3D, bool force) {
    // Once PresentScreen has barred windowed mode, windowed requests become fullscreen.
    if (mWindowedModeBarred) windowed = false;
    // In the same mode and without force, only the 3D setting is applied, and no new window is
    // made.
    if (windowed == mIsWindowed && !force) {
        SetThreeD(is3D, true);
        return;
    }
    SetThreeD(is3D, false);
    mIsWindowed = windowed;
    CreateMainWindow();
    // The new window is created hidden: show it, and bring it forward unless a browser is opening.
    if (mWindow) {
        mWindow->Show();
        if (!mOpeningUrl) mWindow->Raise();
    }
    if (mSoundManager) mSoundManager->SetCooperativeWindow(mWindow, mIsPhysWindowed);
    // Resets the input clock that CheckIdle measures idle time from.
    mLastInputTime = TickCount();
}

void VexaAppBase::ChangeScreenMode(bool windowed) { ChangeScreenMode(windowed, mIs3D, false); }
void VexaAppBase::RecreateScreen() { ChangeScreenMode(mIsWindowed, mIs3D, true); }

// The flag and value are not used here; the screen image is reattached and everything is
// repainted.
void VexaAppBase::SetDisplayOption(int /*flag*/, bool /*value*/) {
    if (mDisplay) mWidgetManager->SetScreenImage(mDisplay->GetScreenImage());
    mWidgetManager->InvalidateEverything();
}

} // namespace Vexa
