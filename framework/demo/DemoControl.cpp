/*
 * Steers a replay from the keyboard and runs the fast-forward that jumps need. The keys set fields
 * of the demo (jump target, endless fast-forward, single step) or the application's time scale,
 * pause and volumes. FastForward, called by the frame step, then runs updates without drawing
 * until the update count reaches the jump target. It mutes sound for the run and draws about once
 * a second.
 */
#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"
#include "framework/platform/Clock.h"

namespace Vexa {

bool Demo::HandlePlaybackKey(int ch) {
    VexaAppBase& app = *mApp;
    // A zero frame time falls back to 10 ms, so the division for keys 4 to 9 never divides by
    // zero.
    const int period = app.mFrameTime > 0 ? app.mFrameTime : 10;
    // Typing into a playback dialog is not steering.
    if (mInDialog) return false;
    switch (ch) {
    case 'J': case 'j': OpenJumpDialog(); break;
    case 'L': case 'l': OpenMarkerDialog(); break;
    // The + and - keys cancel out, since 1.5 times 2/3 is 1.
    case '+': app.mTimeScale *= 1.5; break;
    case '-': app.mTimeScale *= 2.0 / 3.0; break;
    case '=': app.mTimeScale = 1.0; break;
    case '0': mJumpTarget = mRecordedTotal; break;
    case '4': case '5': case '6': case '7': case '8': case '9': {
        static const int kSecondsBeforeEnd[] = {120, 90, 60, 30, 10, 5};
        // Example: '6' picks 60 s; at 10 ms per update that is 6000 updates, so a total of 90000
        // jumps to 84000.
        mJumpTarget = mRecordedTotal - kSecondsBeforeEnd[ch - '4'] * 1000 / period;
        break;
    }
    case 'M': case 'm': mFastForwardEndless = true; break;
    case 'N': case 'n':
        // The target is one update ahead: FastForward runs that update, draws once and clears the
        // step.
        mJumpTarget = app.mUpdateCount + 1;
        mSingleStep = true;
        break;
    case 'P': case 'p':
        app.mPaused = !app.mPaused;
        // The update clock restarts from now, so the paused time is not owed as updates
        // afterwards.
        app.mLastTime = TickCount();
        app.mUpdateTimeAcc = 0.0;
        break;
    case 'S': case 's':
        // Each volume on its own: silence it and keep it, or bring back what was kept.
        mSoundToggled = true;
        if (app.GetMusicVolume() == 0.0) {
            app.SetMusicVolume(app.mDemoMusicVolume);
        } else {
            app.mDemoMusicVolume = app.GetMusicVolume();
            app.SetMusicVolume(0.0);
        }
        if (app.GetSfxVolume() == 0.0) {
            app.SetSfxVolume(app.mDemoSfxVolume);
        } else {
            app.mDemoSfxVolume = app.GetSfxVolume();
            app.SetSfxVolume(0.0);
        }
        break;
    default: return false;
    }
    return true;
}

bool Demo::FastForward(double updatesPerFrame) {
    VexaAppBase& app = *mApp;
    while ((app.mUpdateCount < mJumpTarget || mFastForwardEndless) && !app.mShuttingDown) {
        // Muting happens once per jump and never for a single step, so stepping keeps its sound.
        if (!mFastForwarding && !mSingleStep) {
            app.Mute(true);
            mFastForwarding = true;
        }
        const uint32_t now = TickCount();
        app.mLastTime = now;
        app.mUpdateTimeAcc = 0.0;
        const int before = app.mUpdateCount;
        if (app.TryUpdate()) app.RunExtraUpdates(updatesPerFrame);
        if (app.mUpdateCount == before) {
            // Frozen at the end of the stream: hand the time back instead of spinning.
            SleepMs(1);
            return true;
        }
        // Drawing happens at most about once a second and returns to the caller; a single step
        // draws right after its one update.
        if (now - mLastFastForwardDraw > 999 || mSingleStep) {
            mSingleStep = false;
            mLastFastForwardDraw = now;
            app.DrawIfNeeded();
            return true;
        }
    }
    // Only a run that muted undoes it; sounds started during the skipped updates are stopped
    // first.
    if (mFastForwarding) {
        mFastForwarding = false;
        app.StopAllSounds();
        app.Unmute(true);
    }
    return false;
}

} // namespace Vexa
