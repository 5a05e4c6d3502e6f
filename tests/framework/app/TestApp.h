#pragma once

#include <cstdint>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/platform/Clock.h"

// A clock that only moves when told to, or when someone sleeps on it.
class FakeClock : public Vexa::Clock {
public:
    uint32_t Now() override { return mNow; }
    void Sleep(int ms) override {
        if (ms > 0) mNow += static_cast<uint32_t>(ms);
        mSlept += ms > 0 ? ms : 0;
    }
    void Advance(uint32_t ms) { mNow += ms; }
    uint32_t mNow = 100000;
    long mSlept = 0;
};

// A display whose present takes a fixed time on the fake clock (as a vsync wait would).
class FakeDisplay : public Vexa::NativeDisplay {
public:
    FakeDisplay(FakeClock& clock, int presentMs, int rate) : mClock(clock), mPresentMs(presentMs), mRate(rate) {}
    bool Present() override {
        mClock.Advance(static_cast<uint32_t>(mPresentMs));
        ++mPresents;
        return true;
    }
    int GetRefreshRate() override { return mRate; }
    FakeClock& mClock;
    int mPresentMs;
    int mRate;
    int mPresents = 0;
};

// The application object with no window: the loop runs on the fake clock and records what it does.
class TestApp : public Vexa::VexaAppBase {
public:
    TestApp() {
        mSingleInstanceEnabled = false;
        mAutoStartLoadingThread = false;
        mLoadingCompleteHandled = true;
        mVSyncUpdates = false;
        mIsPhysWindowed = true;
    }
    bool DrawIfNeeded() override {
        mDrawAt.push_back(mUpdateCount);
        if (mAlwaysDirty) mForceRedraw = true;
        return VexaAppBase::DrawIfNeeded();
    }
    void UpdateFraction(double f) override {
        mFractions.push_back(f);
        VexaAppBase::UpdateFraction(f);
    }
    void OnButtonPressed(int id) override { mPressed.push_back(id); }
    void OnButtonReleased(int id) override { mReleased.push_back(id); }

    // Runs loop steps until the fake clock passes the given time.
    void RunFor(FakeClock& clock, uint32_t ms) {
        uint32_t end = clock.mNow + ms;
        bool updated = false;
        int guard = 0;
        uint32_t last = clock.mNow;
        int still = 0;
        while (static_cast<int32_t>(clock.mNow - end) < 0 && ++guard < 1000000) {
            LoopStep(updated);
            // Real time never stands still: when a few steps pass without sleeping, a millisecond has.
            if (clock.mNow == last && ++still >= 8) clock.Advance(1);
            if (clock.mNow != last) still = 0;
            last = clock.mNow;
        }
    }
    // Runs loop steps, with no time passing, until the loop goes to sleep: whatever was owed has run.
    void RunUntilIdle(FakeClock& clock) {
        long slept = clock.mSlept;
        bool updated = false;
        for (int guard = 0; clock.mSlept == slept && guard < 100000; ++guard) LoopStep(updated);
    }
    // The largest number of updates that ran between two draws.
    int MaxUpdatesBetweenDraws() const {
        int most = 0;
        for (size_t i = 1; i < mDrawAt.size(); ++i) most = std::max(most, mDrawAt[i] - mDrawAt[i - 1]);
        return most;
    }

    std::vector<int> mDrawAt;
    std::vector<double> mFractions;
    std::vector<int> mPressed;
    std::vector<int> mReleased;
    bool mAlwaysDirty = true;
};
