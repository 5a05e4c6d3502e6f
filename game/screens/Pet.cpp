#include "game/screens/Pet.h"

#include "game/scene/HUDObject.h"
#include "game/core/Helpers.h"

namespace {

constexpr float kFramesPerSecond = 30.0f;
constexpr float kWalkSpeed = 40.0f;  // pixels per second
constexpr float kLeftEdge = 30.0f;
constexpr float kRightEdge = 430.0f;
constexpr float kRestSeconds = 2.0f;  // the least time in a mood before the pet thinks of another
// The last frames of the one-way sheets; looping sheets wrap instead.
constexpr float kLayDownLastFrame = 28.0f;
constexpr float kLayLookLastFrame = 13.0f;
constexpr float kWalkCycleEnd = 29.0f;
// A walk stopped at an edge jumps here, past the cycle end, so that it finishes at once.
constexpr float kWalkStopFrame = 30.0f;
// Looking around is drawn from the right of the lying sheet unless the pet faces the other way.
constexpr int kLayLookOffsetX = 43;
constexpr int kShadowOffsetX = 35;
constexpr int kShadowOffsetY = 75;

// One pick of the pet's mind: 1 and 2 are the rare wishes, anything else means carry on.
int Whim() { return RandomInt(0, 300); }

void Sheet(HUDObject* sprite, int rows, int columns, int frames, int offsetX, int offsetY, bool visible) {
    sprite->mCellRows = rows;
    sprite->mCellColumns = columns;
    sprite->mFrameCount = frames;
    sprite->mOffsetX = offsetX;
    sprite->mOffsetY = offsetY;
    sprite->SetFrame(0);
    sprite->mVisible = visible;
}

bool PastEdge(float x) { return x > kRightEdge || x < kLeftEdge; }

} // namespace

Pet::Pet(HUDObject* idle, HUDObject* layDown, HUDObject* layLook, HUDObject* walk, HUDObject* shadow)
    : mCurrent(idle), mIdle(idle), mLayDown(layDown), mLayLook(layLook), mWalk(walk), mShadow(shadow) {
    Sheet(mIdle, 7, 7, 49, 0, 0, true);
    Sheet(mLayDown, 5, 7, 29, -5, 0, false);
    Sheet(mLayLook, 2, 11, 15, kLayLookOffsetX, 23, false);
    Sheet(mWalk, 4, 8, 30, 0, 0, false);
    PlaceShadow();
}

void Pet::Step(float dt) {
    const float frames = dt * kFramesPerSecond;
    mPetTimer += dt;
    switch (mPetMood) {
    case IDLE: StepIdle(frames); break;
    case LYING: StepLying(frames); break;
    case GETTING_UP: StepGettingUp(dt); break;
    case WALKING: StepWalking(dt, frames); break;
    case LOOKING_AROUND: StepLookingAround(frames); break;
    case LYING_BACK: StepLyingBack(dt); break;
    default: break;
    }
    PlaceShadow();
}

void Pet::StepIdle(float frames) {
    mIdle->AdvanceFrame(frames, true);
    if (mPetTimer <= kRestSeconds) return;
    const int r = Whim();
    if (r == 1) {
        mPetTimer = 0;
        mPetMood = LYING;
        Show(mLayDown);
    } else if (r == 2) {
        mPetTimer = 0;
        mPetMood = WALKING;
        Show(mWalk);
    }
}

void Pet::StepLying(float frames) {
    mLayDown->AdvanceFrame(frames, false);
    if (!(mLayDown->mCurrentFrame > kLayDownLastFrame && mPetTimer > kRestSeconds)) return;
    const int r = Whim();
    if (r == 1) {
        mPetTimer = 0;
        mPetMood = GETTING_UP;
    } else if (r == 2) {
        mPetTimer = 0;
        mPetMood = LOOKING_AROUND;
        Show(mLayLook);
        mLayLook->mOffsetX = mLayLook->mMirror ? 0 : kLayLookOffsetX;
    }
}

void Pet::StepGettingUp(float dt) {
    // Backwards at twice the speed of lying down.
    mLayDown->AdvanceFrame(dt * -2.0f * kFramesPerSecond, false);
    if (mLayDown->mCurrentFrame != 0) return;
    mPetTimer = 0;
    mPetMood = IDLE;
    Show(mIdle);
}

void Pet::StepWalking(float dt, float frames) {
    if (Whim() == 1) mStopRequest = true;
    mWalk->AdvanceFrame(frames, true);
    mWalk->mPos.x += mWalk->mMirror ? -dt * kWalkSpeed : dt * kWalkSpeed;
    if (PastEdge(mWalk->mPos.x)) {
        mStopRequest = true;
        mWalk->mCurrentFrame = kWalkStopFrame;
    }
    if (!(mWalk->mCurrentFrame > kWalkCycleEnd && mStopRequest)) return;
    mPetTimer = 0;
    mPetMood = IDLE;
    mStopRequest = false;
    mIdle->mPos = mWalk->mPos;
    mLayDown->mPos = mWalk->mPos;
    mLayLook->mPos = mWalk->mPos;
    Show(mIdle);
    if (PastEdge(mIdle->mPos.x)) {
        for (HUDObject* sprite : {mIdle, mLayDown, mLayLook, mWalk}) sprite->mMirror = !sprite->mMirror;
    }
}

void Pet::StepLookingAround(float frames) {
    mLayLook->AdvanceFrame(frames, false);
    if (mLayLook->mCurrentFrame <= kLayLookLastFrame) return;
    // The draw comes first and the rest time is asked after it.
    if (Whim() == 1 && mPetTimer > kRestSeconds) {
        mPetTimer = 0;
        mPetMood = LYING_BACK;
    }
}

void Pet::StepLyingBack(float dt) {
    mLayLook->AdvanceFrame(-dt * kFramesPerSecond, false);
    if (mLayLook->mCurrentFrame != 0) return;
    mPetTimer = 0;
    mPetMood = LYING;
    Show(mLayDown);
}

void Pet::Show(HUDObject* next) {
    mCurrent->mVisible = false;
    next->mVisible = true;
    mCurrent = next;
}

void Pet::PlaceShadow() {
    mShadow->mPos = mCurrent->mPos;
    if (!mCurrent->mMirror) mShadow->mPos.x += kShadowOffsetX;
    mShadow->mPos.y += kShadowOffsetY;
}
