/*
 * Runs a four-state timeline over updates: close delay, 0.8 seconds closing, then sets
 * PendingScreen, open delay, 0.8 seconds opening, then returns false so the scene list deletes it.
 * The sprite and animation exist only for kind 1, so every use of mSprite is checked.
 */
#include "game/scene/WipeObject.h"

#include "game/scene/HUDObject.h"
#include "game/anim/MohoAnim.h"
#include "game/scene/SharedImages.h"
#include "game/core/PendingScreen.h"

WipeObject::WipeObject(int kind, int targetScreen, float closeDelay, float /*unused1*/, float openDelay,
                       float /*unused2*/)
    : BaseObject("Wipe", 0), mTargetScreen(targetScreen), mCloseDelay(closeDelay), mOpenDelay(openDelay),
      mKind(kind) {
    if (kind == 1) {
        // Layer 200 falls in the range the board draws after every other widget.
        mSprite = new HUDObject("wipe1", SharedImages[IMAGE_PAW], 200, 0, 0, 0, 1.0f, 1.0f, 0, -1, -1, -1, -1);
        mSprite->mVisible = false;
        mAnimation = new MohoAnim("media\\wipes\\wipe1.fb");
    }
}

WipeObject::~WipeObject() {
    delete mSprite;
    delete mAnimation;
}

bool WipeObject::Update(float dt) {
    switch (mState) {
    case WAITING_TO_CLOSE:
        mCloseDelay -= dt;
        // With a close delay of 0 the first update with dt above 0 already starts closing.
        if (mCloseDelay < 0) {
            if (mSprite) {
                // Frames 0 to 30 close the picture; frames 30 to 60 at 603 open it again.
                mSprite->Attach(mAnimation, 0, 30, 0, 0.5f, false);
                mSprite->mVisible = true;
            }
            mTimer = 0;
            mState = CLOSING;
        }
        break;
    case CLOSING:
        mTimer += dt;
        if (mTimer > kMoveTime) {
            // Board::Tick builds the target screen on its next tick, while the picture covers the
            // window.
            PendingScreen = mTargetScreen;
            // Resetting here lets OPENING count its 0.8 seconds from zero, since waiting to open
            // leaves mTimer alone.
            mTimer = 0;
            mState = WAITING_TO_OPEN;
        }
        break;
    case WAITING_TO_OPEN:
        mOpenDelay -= dt;
        if (mOpenDelay < 0) {
            if (mSprite)
                mSprite->Attach(mAnimation, 30, 60, 0, 0.5f, false);
            mState = OPENING;
        }
        break;
    case OPENING:
        mTimer += dt;
        if (mTimer > kMoveTime)
            return false;
        break;
    default:
        break;
    }
    return true;
}
