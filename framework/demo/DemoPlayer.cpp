/*
 * Replays a recorded demo by driving the app and its widget manager with the input stored in the
 * stream, each event at the update count it was recorded on. ReplayDueEvents drains every header
 * whose clock has come and hands it to PerformEvent. PerformEvent decodes the payload and
 * dispatches it, and steps over a machine-dependent result that nobody took, so later bits stay
 * aligned. The pointer position lives in mReplayX and mReplayY across events, since relative moves
 * and button events carry none.
 */
#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"
#include "framework/demo/DemoEvents.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

void Demo::ReplayDueEvents() {
    if (!mPlaying) return;
    // Loops so that several events stamped with the same update all run now. It stops once the
    // next header belongs to a later update, and that header stays pending for the next call.
    while (!mApp->mShuttingDown) {
        if (!mStream.PeekHeader()) {
            // The stream has run out: with mExitAtEnd the app shuts down, otherwise playback just
            // idles.
            if (mExitAtEnd) mApp->Shutdown();
            return;
        }
        // An event can only be late in a damaged stream: it is then performed, not left to stall.
        if (mStream.EventClock() > mApp->mUpdateCount) return;
        mStream.Consume();
        PerformEvent(mStream.PendingShort(), mStream.PendingCode());
    }
}

void Demo::PerformEvent(bool shortForm, int code) {
    Buffer& in = mStream.Data();
    WidgetManager* wm = mApp->mWidgetManager;
    if (shortForm) {
        // The short form has a 1-bit code. It is either a relative move, whose two 6-bit deltas
        // are added to the last position, or else a button event, whose click code in -2..3 fits
        // the 3-bit field.
        if (code == DEMO_MOUSE_MOVE_REL) {
            mReplayX += in.ReadNumBits(6, true);
            mReplayY += in.ReadNumBits(6, true);
            wm->HandlePointerMove(mReplayX, mReplayY);
        } else {
            const bool down = in.ReadNumBits(1, false) != 0;
            const int click = in.ReadNumBits(3, true);
            if (down) wm->HandlePointerDown(mReplayX, mReplayY, click);
            else wm->HandlePointerUp(mReplayX, mReplayY, click);
        }
        return;
    }
    switch (code) {
    case DEMO_MOUSE_MOVE_ABS:
        // Absolute moves replace the position; the recorder applies Wrap12 to its own copy too, so
        // both sides hold the same value.
        mReplayX = Wrap12(in.ReadNumBits(12, false));
        mReplayY = Wrap12(in.ReadNumBits(12, false));
        wm->HandlePointerMove(mReplayX, mReplayY);
        break;
    case DEMO_ACTIVATE:
        mApp->mActive = in.ReadNumBits(1, false) != 0;
        mApp->CheckFocus();
        if (mApp->mActive && !mApp->mIsWindowed) wm->InvalidateEverything();
        if (mApp->mOpeningUrl && !mApp->mActive) mApp->OnOpenUrlDone(mApp->mOpeningUrlText);
        break;
    case DEMO_SIZE: {
        const bool minimized = in.ReadBoolean();
        if (mApp->mShuttingDown || minimized == mApp->mMinimized) break;
        mApp->mMinimized = minimized;
        if (minimized) {
            mApp->Mute(true);
        } else {
            mApp->Unmute(true);
            wm->InvalidateEverything();
        }
        mApp->CheckFocus();
        break;
    }
    case DEMO_KEY_DOWN: mApp->DeliverKeyDown(in.ReadByte()); break;
    case DEMO_KEY_UP: wm->HandleKeyUp(in.ReadByte()); break;
    case DEMO_KEY_CHAR: wm->HandleChar(in.ReadByte()); break;
    case DEMO_CLOSE: mApp->Shutdown(); break;
    case DEMO_MOUSE_ENTER:
        wm->mMouseIn = true;
        mApp->RefreshCursor();
        break;
    case DEMO_MOUSE_EXIT:
        wm->HandlePointerExit(mReplayX, mReplayY);
        wm->mMouseIn = false;
        mApp->RefreshCursor();
        break;
    case DEMO_LOADING_COMPLETE: mLoadingCompleteSeen = true; break;
    case DEMO_MOUSE_WHEEL: wm->HandleWheel(in.ReadNumBits(8, true)); break;
    case DEMO_VIDEO_DATA:
        mApp->mIsWindowed = in.ReadBoolean();
        mApp->mRefreshRate = in.ReadByte();
        break;
    default:
        // A machine-dependent result its operation did not take: step over it.
        mStream.SkipPayload(false, code);
        break;
    }
}

void Demo::ReadVideoData() {
    if (!mPlaying || !mStream.TakeLong(DEMO_VIDEO_DATA, mApp->mUpdateCount)) return;
    PerformEvent(false, DEMO_VIDEO_DATA);
}

bool Demo::UpdateAllowed() const {
    // False while the app's handling of loading completion differs from what the stream has
    // reached, or while the stream's clock equals the current update count.
    return mApp->mLoadingCompleteHandled == mLoadingCompleteSeen && mApp->mUpdateCount != mStream.EventClock();
}

bool Demo::UseRecordedResults() const { return mPlaying && !mApp->mUserClosed; }

} // namespace Vexa
