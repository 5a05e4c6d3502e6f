/*
 * Runs the application's life cycle around the frame loop. The constructor sets default dialog
 * strings and makes the widget manager, demo and diagnostics. Init claims the single instance,
 * reads settings, decides the window mode, and creates the window and sound. Start launches the
 * cursor and loading threads, runs MainLoop, then waits for loading and writes settings. Shutdown
 * may be asked from any thread, but only the main thread carries it out. Widgets removed inside
 * nested loops wait in a list keyed by loop depth.
 */
#include "framework/app/VexaAppBase.h"

#include "framework/app/WindowPlacement.h"

#include <cstdlib>
#include <cstdio>

#include "framework/demo/Demo.h"
#include "framework/diagnostics/Diagnostics.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/Clock.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/Paths.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/SingleInstance.h"
#include "framework/platform/SystemInfo.h"
#include "framework/platform/Threads.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundFactory.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

VexaAppBase::VexaAppBase() {
    mStringTable["DIALOG_BUTTON_OK"] = "OK";
    mStringTable["DIALOG_BUTTON_CANCEL"] = "CANCEL";
    mStringTable["UPDATE_CHECK_TITLE"] = "Update Check";
    mStringTable["UPDATE_CHECK_BODY"] = "Checking if there are any updates available for this product ...";
    mStringTable["UP_TO_DATE_TITLE"] = "Up to Date";
    mStringTable["UP_TO_DATE_BODY"] = "There are no updates available for this product at this time.";
    mStringTable["NEW_VERSION_TITLE"] = "New Version";
    mStringTable["NEW_VERSION_BODY"] =
        "There is an update available for this product.  Would you like to visit the web site to download it?";

    // The base for the loading-time log line and the debug info's time loaded.
    mConstructTime = TickCount();
    mMainThreadOsId = CurrentThreadOsId();
    mProductVersion = ReadFileProductVersion(ProgramPath());
    mWidgetManager = new WidgetManager(this);
    mDemo = std::make_unique<Demo>(this);
    mDiagnostics = std::make_unique<Diagnostics>(this);
    // Set last, once every member it could reach exists.
    gVexaApp = this;
}

VexaAppBase::~VexaAppBase() {
    mDemo->SaveDemo();
    // A loop that never ran Shutdown (tests, early exits) still must not leave the cursor thread behind.
    mShuttingDown = true;
    // Because mShuttingDown is set first, CursorThreadBody's loop exits, and the join returns
    // within about one 10 ms sleep.
    if (mCursorThread.joinable()) mCursorThread.join();
    if (mLoadingThread.joinable()) mLoadingThread.join();
    ConfirmHardwareAcceleration();

    // Its images and sound go before the image set and the mixer's users.
    mDiagnostics.reset();

    // Deferred widgets at every depth are deleted: the call takes those at or above mLoopDepth,
    // and the loop below deletes the rest.
    ProcessDeferredDeletions();
    for (auto& entry : mDeferredDeletes) delete entry.second;
    mDeferredDeletes.clear();

    delete mMusicInterface;
    mMusicInterface = nullptr;
    delete mSoundManager;
    mSoundManager = nullptr;
    delete mWidgetManager;
    mWidgetManager = nullptr;
    // Unreferenced shared images are deleted while the display they were made with still exists.
    PurgeSharedImages();
    delete mDisplay;
    mDisplay = nullptr;
    delete mWindow;
    mWindow = nullptr;
    FreeBuiltInCursors();
    PlatformShutdownVideo();
    delete mSingleInstance;
    mSingleInstance = nullptr;
    // Cleared only if it still points here, so a later app object is not unset.
    if (gVexaApp == this) gVexaApp = nullptr;
}

std::string VexaAppBase::GetString(const std::string& id, const std::string& defaultText) const {
    auto it = mStringTable.find(id);
    return it == mStringTable.end() ? defaultText : it->second;
}

std::string VexaAppBase::ReadFileProductVersion(const std::string& /*path*/) {
    // Our programs carry their version in the build, not in a resource of the file.
    return ZOMLIX_PRODUCT_VERSION;
}

// Giving the same manager again does nothing. Otherwise the old manager is deleted, and callers
// must not keep it.
void VexaAppBase::SetSoundManager(SoundManager* manager) {
    if (manager == mSoundManager) return;
    delete mSoundManager;
    mSoundManager = manager;
}

void VexaAppBase::SetDisplay(NativeDisplay* display) {
    if (display == mDisplay) return;
    delete mDisplay;
    mDisplay = display;
}

void VexaAppBase::Init() {
    // mMainThreadId is set only here; until then, Shutdown treats any thread as the main one.
    mMainThreadId = std::this_thread::get_id();
    mMainThreadOsId = CurrentThreadOsId();
    if (mShuttingDown) return;
    // Replays, screenshots, logs and crash reports of this run go below the application's key.
    if (!mRegKey.empty()) SetStateFolderKey(mRegKey);

    if (!mCommandLineParsed) ParseCommandLine();
    // A screensaver run never takes the instance lock, so it starts even beside a running copy.
    if (mIsScreenSaver) mSingleInstanceEnabled = false;

    if (mSingleInstanceEnabled) {
        mSingleInstance = new SingleInstance(mProdName + "Mutex");
        if (!mSingleInstance->Acquire()) {
            // The running instance has been asked to come to the front; this one leaves quietly.
            DebugOutput("Another instance is running.\r\n");
            std::exit(0);
        }
    }

    std::string folder = ProgramFolder();
    // A derived class returning true leaves the current directory as it was.
    if (!KeepWorkingDirectory(folder)) SetWorkingDirectory(folder);

    StartDemo();

    PreInit();
    std::srand(TickCount());
    ReadSettings();

    CreateBuiltInCursors();
    OnWindowSetup();
    mWidgetManager->SetScreenSize(mWidth, mHeight);

    // A framed window that the desktop cannot hold starts in full screen instead.
    WorkArea area;
    // Skipped after a desktop mode change and during playback, where the mode already read for the
    // run is kept.
    if (mIsWindowed && !mDesktopModeChanged && !IsPlayingDemo() &&
        PlatformWindow::GetWorkArea(area.mX, area.mY, area.mWidth, area.mHeight) &&
        !FramedWindowFits(area, mWidth, mHeight))
        mIsWindowed = false;
    CreateMainWindow();
    mDemo->ReadVideoData();

    // A manager given earlier through SetSoundManager is kept. The volumes are applied after it
    // exists.
    if (!mSoundManager) mSoundManager = CreateDefaultSoundManager();
    SetSfxVolume(mSfxVolume);
    mMusicInterface = CreateMusicInterface(mWindow);
    SetMusicVolume(mMusicVolume);

    // Cursor 11 shows no cursor, so a screensaver runs with the pointer hidden.
    if (mIsScreenSaver) SetCursorNumber(11);

    OnInitComplete();
    // Left false when Init returned early because shutdown had begun.
    mInitialized = true;
}

MusicInterface* VexaAppBase::CreateMusicInterface(PlatformWindow* /*window*/) { return CreateDefaultMusicInterface(); }

void VexaAppBase::StartLoadingThread() {
    // A second call returns at once. mLoadingFinished is set only after the timing line, so
    // Start's wait covers the whole body.
    if (mLoadingThreadStarted) return;
    mLoadingShare = true;
    mLoadingThreadStarted = true;
    mLoadingThread = StartThread([this] {
        LoadingThreadBody();
        DebugOutputF("Resource Loading Time: %d\r\n", static_cast<int>(TickCount() - mConstructTime));
        mLoadingFinished = true;
    });
}

// Keeps the display's software cursor with the pointer between frames. It reads only what the main
// thread publishes: the window and the platform's event state belong to the main thread.
void VexaAppBase::CursorThreadBody() {
    while (!mShuttingDown) {
        NativeDisplay* display = mDisplay;
        // Nothing moves before the first frame is drawn or while the pointer is outside the
        // picture.
        if (display && mPointerInside && mDrawCount > 0) {
            const int x = mPointerX, y = mPointerY;
            int cx = 0, cy = 0;
            display->GetCursorPos(cx, cy);
            if (x != cx || y != cy) {
                const int rate = mRefreshRate;
                // At 60 Hz the period is 1000/60 = 16 ms. A rate of zero or less falls back to 100
                // Hz (10 ms), avoiding a division by zero.
                const uint32_t period = static_cast<uint32_t>(1000 / (rate > 0 ? rate : 100));
                // When no present came within period + 5 ms (21 ms at 60 Hz), MoveCursorNow is
                // used; while presents keep coming, only the position is set.
                if (TickCount() - mLastPresentTime > period + 5) display->MoveCursorNow(x, y);
                else display->SetCursorPos(x, y);
            }
        }
        SleepMs(10);
    }
    // Cleared on exit so that Shutdown's wait loop sees the thread leave its body.
    mCursorThreadRunning = false;
}

void VexaAppBase::Start() {
    if (mShuttingDown) return;

    // The cursor thread starts only once, even if Start runs again.
    if (!mCursorThread.joinable()) {
        mCursorThreadRunning = true;
        mCursorThread = StartThread([this] { CursorThreadBody(); });
    }
    if (mAutoStartLoadingThread) StartLoadingThread();

    if (mWindow) {
        mWindow->Show();
        mWindow->Raise();
    }

    mInMainLoop = true;
    // Every timer starts from the same tick, so the loop begins with no elapsed time owed.
    uint32_t now = TickCount();
    mLastInputTime = now;
    mLastTimerTickTime = now;
    mStartTime = now;
    mLastTime = now;
    MainLoop();
    ProcessDeferredDeletions();
    mInMainLoop = false;

    while (mLoadingThreadStarted && !mLoadingFinished) SleepMs(20);
    if (mLoadingThread.joinable()) mLoadingThread.join();

    DumpRunStatistics();
    OnStartEnd();
    WriteSettings();
}

void VexaAppBase::DumpRunStatistics() {
    double seconds = static_cast<double>(TickCount() - mStartTime) / 1000.0;
    DebugOutputF("Seconds       = %g\r\n", seconds);
    DebugOutputF("Sleep Count   = %d\r\n", mSleepCount);
    DebugOutputF("Update Count  = %d\r\n", mUpdateCount);
    DebugOutputF("Draw Count    = %d\r\n", mDrawCount.load());
    DebugOutputF("Draw Time     = %d\r\n", mDrawTime);
    DebugOutputF("Screen Blt    = %d\r\n", mScreenBltTime);
    // Worked example: 600 draws over 8000 ms of drawing plus 2000 ms of blitting gives
    // 600*1000/10000 = 60. The guard avoids dividing by zero when nothing was timed.
    if (mDrawTime + mScreenBltTime > 0)
        DebugOutputF("Avg FPS       = %d\r\n", mDrawCount * 1000 / (mDrawTime + mScreenBltTime));
}

void VexaAppBase::Shutdown() {
    // From any other thread, only the request flag is set. Before Init records the main thread,
    // every thread passes this test.
    if (mMainThreadId != std::thread::id() && std::this_thread::get_id() != mMainThreadId) {
        mShutdownRequested = true;
        return;
    }
    // Once shutdown has begun, later calls return here.
    if (mShuttingDown) return;
    mExitRequested = true;
    mDemo->ReportEnd();
    mShuttingDown = true;
    OnShutdownBegin();

    if (IsDemoPlaying() && mDemo->mSoundToggled) {
        SetMusicVolume(mDemoMusicVolume);
        SetSfxVolume(mDemoSfxVolume);
    }

    // Spins until CursorThreadBody clears mCursorThreadRunning, which it does after seeing
    // mShuttingDown set above.
    if (mCursorThread.joinable()) {
        while (mCursorThreadRunning) SleepMs(10);
        mCursorThread.join();
    }

    if (mMusicInterface) mMusicInterface->StopAllMusic();
    // In full screen only, the display flips back to the system surface before the window is
    // hidden.
    if (!mIsPhysWindowed && mDisplay) mDisplay->FlipToSystemSurface();
    if (mWindow) mWindow->Hide();

    // Settings are written only if they were read, so defaults never replace stored values.
    if (mReadSettings) WriteSettings();
}

void VexaAppBase::ProcessDeferredDeletions() {
    for (auto it = mDeferredDeletes.begin(); it != mDeferredDeletes.end();) {
        // An entry deferred at depth d goes once the depth is back to d or lower. For example, a
        // widget deferred at depth 2 waits while the depth is 3 and is deleted at 2.
        if (it->first >= mLoopDepth) {
            Widget* widget = it->second;
            // Unlinked before deletion, so the list never holds a freed pointer while the
            // destructor runs.
            it = mDeferredDeletes.erase(it);
            delete widget;
        } else {
            ++it;
        }
    }
}

void VexaAppBase::DeferDelete(Widget* widget) {
    if (!widget) return;
    // A widget already deferred is not added again.
    for (auto& entry : mDeferredDeletes)
        if (entry.second == widget) return;  // deleting twice would be fatal
    mDeferredDeletes.emplace_back(mLoopDepth, widget);
}

void VexaAppBase::OnDialogButtonDown(int dialogId, int buttonId) {
    // Button 1000 reports as dialogId+2000 and 1001 as dialogId+3000, so dialog 5's button 1001
    // becomes 3005. Other buttons are ignored.
    if (buttonId == 1000) OnButtonPressed(dialogId + 2000, 1);
    else if (buttonId == 1001) OnButtonPressed(dialogId + 3000, 1);
}

void VexaAppBase::OnDialogButtonUp(int dialogId, int buttonId) {
    if (buttonId == 1000) OnButtonReleased(dialogId + 2000);
    else if (buttonId == 1001) OnButtonReleased(dialogId + 3000);
}

double VexaAppBase::GetLoadingProgress() {
    if (mLoadingCompleteHandled) return 1.0;
    // Worked example: 3 of 8 tasks done gives 0.375. Completions beyond the count clamp to 1.0,
    // and once loading completion is handled, progress stays at 1.0.
    if (!mLoadingThreadStarted || mNumLoadingTasks == 0) return 0.0;
    double p = static_cast<double>(mCompletedLoadingTasks) / mNumLoadingTasks;
    return p > 1.0 ? 1.0 : p;
}

void VexaAppBase::CheckFocus() {
    // Focus means active and not minimized. The handlers below run only when that changes.
    bool hasFocus = mActive && !mMinimized;
    if (hasFocus == mHasFocus) return;
    mHasFocus = hasFocus;
    if (hasFocus) {
        if (mMuteOnLostFocus) Unmute(true);
        mWidgetManager->HandleFocusGained();
        OnFocusGained();
    } else {
        if (mMuteOnLostFocus) Mute(true);
        mWidgetManager->HandleFocusLost();
        OnFocusLost();
        // Losing focus also drops mouse capture and releases held widget buttons.
        SetMouseCapture(false);
        mWidgetManager->ReleaseHeldButtons();
    }
}

void VexaAppBase::HideAndSilence() {
    SetMusicVolume(0.0);
    if (mWindow) mWindow->Hide();
    // Set before RefreshCursor so that the cursor choice sees the hidden state.
    mHidden = true;
    RefreshCursor();
}

std::string VexaAppBase::BuildDebugInfo() {
    // Worked example: 3725 seconds since construction prints 01:02:05.
    unsigned seconds = static_cast<unsigned>(TickCount() - mConstructTime) / 1000;
    char loaded[32];
    std::snprintf(loaded, sizeof(loaded), "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    char thread[16];
    std::snprintf(thread, sizeof(thread), "%X", static_cast<unsigned>(mMainThreadOsId));
    return "Product: " + mProdName + "\r\n" + "Version: " + mProductVersion + "\r\n" + "Time Loaded: " + loaded +
           "\r\nFullscreen: " + (mIsWindowed ? "No" : "Yes") + "\r\nPrimary ThreadId: " + thread + "\r\n";
}

bool VexaAppBase::HandleDebugKey(int key) { return mDiagnostics->HandleDebugKey(key); }

void VexaAppBase::CopyTextToClipboard(const std::string& text) {
    // During playback nothing reaches the clipboard.
    if (IsDemoPlaying()) return;
    SetClipboardText(text);
}

} // namespace Vexa
