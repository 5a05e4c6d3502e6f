/*
 * Runs the application's frame loop as a small state machine in mLoopState. State 0 delivers
 * window messages, replayed demo events and queued messages until the queue is empty. State 1
 * updates once enough real time has built up in mUpdateTimeAcc, and state 2 runs extra vsync
 * updates and spends one frame's time. Otherwise the step draws or sleeps, and state 3 turns back
 * into 0 on the next step. DrawIfNeeded presents, PresentScreen rebuilds a lost display, and
 * CheckIdle suspends work while the desktop is idle.
 */
#include "framework/app/VexaAppBase.h"

#include <algorithm>
#include <cmath>

#include "framework/demo/Demo.h"
#include "framework/diagnostics/Diagnostics.h"
#include "framework/diagnostics/PerfTimers.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/platform/Clock.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/ScreenSaver.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

// Cap on accumulated real time: after a long stall at most 200 ms are caught up, which is 20
// updates at a 10 ms frame time.
constexpr double kMaxLagMs = 200.0;

} // namespace

void VexaAppBase::MainLoop() {
    while (!mShuttingDown) {
        // Cleared on each pass, so an exit request ends only the current RunUntilUpdate; only
        // mShuttingDown ends the loop.
        mExitRequested = false;
        RunUntilUpdate();
    }
}

bool VexaAppBase::RunUntilUpdate() {
    bool updated = false;
    // Steps until one step has run an update (true) or an exit was requested (false).
    while (LoopStep(updated)) {
        if (updated) return true;
    }
    return false;
}

bool VexaAppBase::LoopStep(bool& updated) {
    updated = false;
    if (mExitRequested) return false;
    if (mLoopState == 3) mLoopState = 0;
    ++mLoopDepth;

    if (mLoopState == 0) {
        if (!mShuttingDown) PumpWindowMessages();
        ReplayDemoEvents();
        ProcessQueuedMessages(true);
        if (mMessageQueue.empty()) mLoopState = 1;
    } else if (mStepMode == 0) {
        int before = mUpdateCount;
        StepFrame(true);
        // mUpdateCount rises only in UpdateOnce, so this tells whether this step updated.
        updated = mUpdateCount != before;
    } else if (mStepMode == 2) {
        SleepMs(mFrameTime);
        mLoopState = 3;
    } else if (mStepMode == 1) {
        mStepMode = 2;
        TryUpdate();
        UpdateFraction(1.0);
        DrawIfNeeded();
    }

    --mLoopDepth;
    return true;
}

bool VexaAppBase::StepFrame(bool allowSleep) {
    if (mShutdownRequested) {
        mShutdownRequested = false;
        Shutdown();
    }

    const int rate = mRefreshRate;
    const double R = rate > 0 ? rate : 100;
    const double P = mFrameTime > 0 ? mFrameTime : 10;
    const double S = mTimeScale;
    // F is the real milliseconds per update, frame time over time scale: P = 10 and S = 2 give 5
    // ms. Under vsync updates F is one refresh period (about 16.7 ms at 60 Hz) and U is the
    // updates per frame, 1000 / (60 * 10) ≈ 1.67.
    double F = P / (S > 0 ? S : 1.0);
    double U = 1.0;
    if (mVSyncUpdates) {
        F = 1000.0 / R / (S > 0 ? S : 1.0);
        U = 1000.0 / (R * P);
    }
    const bool useVSync = !IsDemoPlaying() && mVSyncUpdates && !mNothingDrawn && !mVSyncBroken && !mIsPhysWindowed;
    if (IsDemoPlaying() && mDemo->FastForward(U)) {
        mLoopState = 3;
        return true;
    }

    if (mPaused || S <= 0) {
        // Frozen: no updates and no drawing, but the loop goes back to delivering window messages,
        // and it waits instead of spinning.
        mLastTime = TickCount();
        mLoopState = 3;
        if (!allowSleep) return false;
        SleepMs(static_cast<int>(P));
        return true;
    }

    const uint32_t stepStart = TickCount();
    const uint32_t now = stepStart;
    const uint32_t elapsed = now - mLastTime;
    mLastTime = now;
    // Under vsync timing the accumulator is fed only after each present, in DrawIfNeeded.
    if (!useVSync) {
        mUpdateTimeAcc = std::min(kMaxLagMs, mUpdateTimeAcc + elapsed);
        mSuspendCountdown = std::max(0, mSuspendCountdown - static_cast<int>(elapsed));
    }

    int slept = 0;
    bool handled = false;
    if (mLoopState == 1) {
        ++mUpdatesSinceDraw;
        // At most ceil(S * 10) updates run without a draw between them, which is 10 at normal
        // speed, unless loading completion is still unhandled.
        const int maxUpdates = static_cast<int>(std::ceil(S * 10.0));
        // Under vsync an update waits only when a draw is pending and less than three quarters of
        // a frame has built up; on the timer a full F must have built up.
        const bool haveTime = useVSync ? !(mHasPendingDraw && mUpdateTimeAcc < F * 0.75) : mUpdateTimeAcc >= F;
        if ((mUpdatesSinceDraw < maxUpdates || !mLoadingCompleteHandled) && haveTime) {
            CheckVSyncPacing(now);
            // A refused update (idle suspension or a demo holding back) leaves state 1, so the
            // next step tries again.
            if (TryUpdate()) mLoopState = 2;
            mHasPendingDraw = true;
            handled = true;
        }
    } else if (mLoopState == 2) {
        mLoopState = 3;
        RunExtraUpdates(U);
        // One frame's time is spent; under vsync a further 0.2 ms is taken off, floored at zero.
        mUpdateTimeAcc -= F;
        if (useVSync) mUpdateTimeAcc = std::max(0.0, mUpdateTimeAcc - 0.2);
        if (mSuspendCountdown > 0) mUpdateTimeAcc = 0.0;
        handled = true;
    }

    // No update was due, so the frame ends by drawing if an update waits to be shown, or else by
    // sleeping out the rest of F: F = 10 with 3.4 ms built up sleeps 6 ms.
    if (!handled) {
        mLoopState = 3;
        mUpdatesSinceDraw = 0;
        if (mHasPendingDraw) {
            DrawIfNeeded();
        } else {
            int sleep = static_cast<int>(F - mUpdateTimeAcc);
            if (sleep >= 1) {
                if (!allowSleep) return false;
                ++mSleepCount;
                SleepMs(sleep);
                slept = sleep;
            }
        }
    }

    // While loading shares the CPU, the loop sleeps twice the time this step worked, less what it
    // slept, up to 250 ms: 5 ms of work and no sleep give a 10 ms sleep.
    if (mLoadingShare) {
        int spent = static_cast<int>(TickCount() - stepStart) - slept;
        int extra = std::min(250, spent * 2 - slept);
        if (extra < 0) {
            ProcessDeferredDeletions();
            return true;
        }
        if (!allowSleep) return false;
        SleepMs(extra);
    }

    ProcessDeferredDeletions();
    return true;
}

void VexaAppBase::RunExtraUpdates(double updatesPerFrame) {
    // Fractional extra updates carry over between frames; 1 is subtracted because state 1 already
    // ran one update. With U ≈ 1.67 the accumulator gains 0.67 per frame, so the second frame runs
    // one extra update and keeps the remaining 0.33.
    mVSyncUpdateAcc += updatesPerFrame - 1.0;
    ProcessDeferredDeletions();
    while (mVSyncUpdateAcc >= 1.0) {
        ReplayDemoEvents();
        ++mUpdatesSinceDraw;
        if (!TryUpdate()) break;
        ProcessDeferredDeletions();
        mVSyncUpdateAcc -= 1.0;
    }
    UpdateFraction(updatesPerFrame);
    ProcessDeferredDeletions();
}

// A display that claims a refresh rate but completes frames faster would run the game too fast:
// after three fast checkpoints in a row the loop stops trusting it and paces by the timer.
void VexaAppBase::CheckVSyncPacing(uint32_t now) {
    if (IsDemoPlaying() || mTimeScale != 1.0) return;
    // Checkpoints come every ceil(1000 / mFrameTime) updates, one second of game time, which is
    // 100 updates at 10 ms. Reaching a checkpoint within 800 ms of the previous one counts as a
    // strike.
    const int interval = (mFrameTime + 999) / mFrameTime;
    if (++mVSyncCheckUpdates < interval) return;
    mVSyncCheckUpdates = 0;
    if (now - mVSyncCheckTime > 800) {
        mVSyncStrikes = 0;
    } else if (++mVSyncStrikes >= 3) {
        mVSyncBroken = true;
    }
    mVSyncCheckTime = now;
}

bool VexaAppBase::TryUpdate() {
    if (mIdleSuspended) return false;
    if (IsDemoPlaying()) {
        // Every event of this update count is replayed first, and loading ends where it did.
        ReplayDemoEvents();
        if (mLoadingFinished && !mLoadingCompleteHandled && mDemo->LoadingCompleteSeen()) {
            mLoadingCompleteHandled = true;
            mLoadingShare = false;
            OnLoadingComplete();
        }
        if (!mDemo->UpdateAllowed()) return false;
    } else if (mLoadingFinished && !mLoadingCompleteHandled) {
        mLoadingCompleteHandled = true;
        mLoadingShare = false;
        OnLoadingComplete();
        mDemo->RecordLoadingComplete();
    }
    UpdateOnce();
    return true;
}

void VexaAppBase::UpdateOnce() {
    PerfScope timing(GetPerfTimers(), "Update");
    ++mUpdateCount;
    // Widgets are not updated while minimized, but the update still counts and music keeps
    // streaming.
    if (!mMinimized && mWidgetManager->UpdateFrame()) ++mChangedUpdateCount;
    if (mMusicInterface) mMusicInterface->Update();
    if (mSharedImagesNeedPurge) PurgeSharedImages();
}

void VexaAppBase::UpdateFraction(double fraction) {
    if (mVSyncUpdates && !mMinimized) mWidgetManager->UpdateFrameFraction(fraction);
}

bool VexaAppBase::DrawIfNeeded() {
    // While the display is lost, the present call retries restoring it and nothing is drawn;
    // mNothingDrawn also turns off vsync timing in StepFrame.
    if (mDisplayLost) {
        PresentScreen();
        mHasPendingDraw = false;
        mNothingDrawn = true;
        return false;
    }

    if (mDiagnostics->GetOverlay().IsOn()) mDiagnostics->RefreshOverlay();
    uint32_t now = TickCount();
    if (now - mLastIdleCheck > 1000) CheckIdle(now);

    if (!mIdleSuspended) {
        mDrawing = true;
        bool drawn = false;
        {
            PerfScope timing(GetPerfTimers(), "Draw");
            drawn = mWidgetManager->DrawScreen();
        }
        mDrawing = false;
        uint32_t afterDraw = TickCount();
        // The cursor thread may have moved the software cursor since the last present.
        if (mDisplay && mDisplay->TakeCursorRedraw()) mForceRedraw = true;
        // A present is due when something was drawn, when a second has passed since the last one,
        // or when forced, but never before mNextPresentAllowed. The signed difference keeps that
        // order correct across tick wraparound.
        bool wantPresent = drawn || (afterDraw - mLastPresentTime > 999) || mForceRedraw;
        if (wantPresent && static_cast<int32_t>(afterDraw - mNextPresentAllowed) >= 0) {
            int drawTime = static_cast<int>(afterDraw - now);
            mNothingDrawn = false;
            ++mDrawCount;
            mDrawTime += drawTime;
            if (mDiagnostics->GetOverlay().IsOn() && mDisplay) mDiagnostics->DrawOverlay(mDisplay->GetScreenImage());
            if (mWaitForVSync && mIsPhysWindowed && mDisplay) {
                int period = mDisplay->GetRefreshPeriod();
                int since = static_cast<int>(TickCount() - mLastPresentTime);
                if (since < period) SleepMs(period - since);
            }
            uint32_t presentStart = TickCount();
            mLastPresentTime = presentStart;
            PresentScreen();
            uint32_t presentEnd = TickCount();
            // The real time up to now feeds the accumulator (the only feed while vsync timing is used).
            mUpdateTimeAcc = std::min(kMaxLagMs, mUpdateTimeAcc + static_cast<double>(presentEnd - mLastTime));
            mLastTime = presentEnd;
            mLastPresentDuration = static_cast<int>(presentEnd - presentStart);
            mScreenBltTime += mLastPresentDuration;
            // While the loading thread runs, presents are spaced out: 50 ms after the previous
            // allowed time for draws under 16 ms, else the draw time plus 35 ms (a 20 ms draw
            // gives 55 ms), and never earlier than now.
            if (mLoadingThreadStarted && !mLoadingFinished) {
                uint32_t next = mNextPresentAllowed + (drawTime < 16 ? 50u : static_cast<uint32_t>(drawTime + 35));
                mNextPresentAllowed = static_cast<int32_t>(next - presentEnd) < 0 ? presentEnd : next;
            } else {
                mNextPresentAllowed = presentEnd;
            }
            mHasPendingDraw = false;
            mForceRedraw = false;
            return true;
        }
    }

    mNothingDrawn = true;
    mHasPendingDraw = false;
    return false;
}

void VexaAppBase::PresentScreen() {
    // Nothing is presented during a draw, at shutdown, while idle-suspended or without a display.
    if (mDrawing || mShuttingDown || mIdleSuspended || !mDisplay) return;
    ++mPresentCountThisSecond;
    bool presented = false;
    {
        PerfScope timing(GetPerfTimers(), "Present");
        presented = mDisplay->Present();
    }
    if (presented) {
        mDisplayLost = false;
        return;
    }
    mDisplayLost = true;
    uint32_t now = TickCount();
    // A failed present is retried when the application is active, or in a window at most once a
    // second, and never while minimized.
    bool retry = mActive || (mIsPhysWindowed && now - mLastDisplayRetry >= 1000);
    if (!retry || mMinimized) return;
    mLastDisplayRetry = now;
    mWidgetManager->SetScreenImage(nullptr);
    OnDisplayReset();
    ReleaseImageSurfaces();
    int result = mDisplay->InitDisplay(mWindow, mWidth, mHeight, mIsPhysWindowed);
    // A replay keeps the recorded rate: it sets how many updates a frame runs.
    if (!IsDemoPlaying()) mRefreshRate = mDisplay->GetRefreshRate();
    mDemo->RecordVideoData(mIsPhysWindowed, mRefreshRate);
    // A window the display cannot show at its colour depth bars windowed mode and switches to
    // fullscreen, but only while the application is active. An unknown failure turns 3D off.
    if (result == RESULT_INVALID_COLORDEPTH && mIsPhysWindowed) {
        if (mActive) {
            mWindowedModeBarred = true;
            ChangeScreenMode(false);
        }
    } else if (result == RESULT_UNKNOWN) {
        SetThreeD(false, true);
    } else if (result == RESULT_OK) {
        RestoreImageSurfaces();
        mWidgetManager->SetScreenImage(mDisplay->GetScreenImage());
        mWidgetManager->InvalidateEverything();
        mLastInputTime = TickCount();
    }
}

bool VexaAppBase::QueryScreenSaver(int& timeoutSeconds, bool& enabled, bool& running, uint32_t& idleMs) {
    DesktopIdle desktop;
    const bool known = QueryDesktopIdle(desktop);
    timeoutSeconds = desktop.mTimeoutSeconds;
    enabled = known && desktop.mTimeoutSeconds > 0;
    running = desktop.mRunning;
    idleMs = desktop.mIdleMs;
    return known;
}

void VexaAppBase::UpdateScreenSaverInhibit() {
    // Nothing may blank the screen while the game loads or fills the screen, nor turn the monitor
    // off when the application forbids that; a framed window at play lets the desktop decide. Run as
    // the screensaver itself, the game lets the monitor power down once it has loaded.
    const bool fillsScreen = !mIsPhysWindowed && !mIsScreenSaver;
    const bool inhibit = !mLoadingCompleteHandled || fillsScreen || !mAllowMonitorPowersave;
    if (inhibit == mScreenSaverInhibited) return;
    mScreenSaverInhibited = inhibit;
    InhibitScreenSaver(inhibit);
}

void VexaAppBase::CheckIdle(uint32_t now) {
    mLastIdleCheck = now;
    UpdateScreenSaverInhibit();
    if (!mIsPhysWindowed || mIsScreenSaver) return;
    // One query serves both: the settings are taken every 10 s, whether it runs on every check.
    int timeout = 0;
    bool enabled = false, running = false;
    uint32_t systemIdle = 0;
    // The desktop sees input to every program: its idle time is the better one when it has one.
    if (QueryScreenSaver(timeout, enabled, running, systemIdle)) {
        const uint32_t sinceStart = now - mStartTime;
        mLastInputTime = now - std::min(systemIdle, sinceStart);
    }
    if (mLastIdleLimitRead == 0 || now - mLastIdleLimitRead >= 10000) {
        mLastIdleLimitRead = now;
        mScreenSaverEnabled = enabled;
        // The limit is two seconds short of the desktop's timeout, so the game suspends before the
        // screen saver starts: 60 s gives 58000 ms, and timeouts under 3 s give 1000 ms.
        mIdleLimit = timeout >= 3 ? static_cast<uint32_t>(timeout - 2) * 1000u : 1000u;
        if (!enabled && mIdleSuspended) {
            mIdleSuspended = false;
            mWidgetManager->InvalidateEverything();
        }
    }
    if (!mScreenSaverEnabled) return;
    uint32_t idle = now - mLastInputTime;
    // Suspension makes TryUpdate refuse and skips drawing. It ends, with a full repaint, once the
    // screen saver is not running and the last input is more recent than the limit.
    if (!mIdleSuspended && idle > mIdleLimit) {
        mIdleSuspended = true;
    } else if (mIdleSuspended && !running && idle < mIdleLimit) {
        mIdleSuspended = false;
        mWidgetManager->InvalidateEverything();
    }
}

} // namespace Vexa
