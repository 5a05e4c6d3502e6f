#pragma once

#include "game/scene/BaseObject.h"

class HUDObject;
class MohoAnim;

// Hides a screen switch: waits, closes a picture over the window, asks the board for the target
// screen once the window is covered, waits again, opens the picture and deletes itself.
// Only kind 1 has a picture; any other kind runs the same timing and switch without one.
class WipeObject : public BaseObject {
public:
    enum State : int { WAITING_TO_CLOSE = 1, CLOSING = 2, WAITING_TO_OPEN = 3, OPENING = 4 };
    static constexpr float kMoveTime = 0.8f;

    // The two unused values are kept so every call site passes the same six values.
    WipeObject(int kind, int targetScreen, float closeDelay, float unused1, float openDelay, float unused2);
    ~WipeObject() override;
    bool Update(float dt) override;

    HUDObject* mSprite = nullptr;
    MohoAnim* mAnimation = nullptr;
    float mTimer = 0;
    int mState = WAITING_TO_CLOSE;
    int mTargetScreen = 0;
    float mCloseDelay = 0;
    float mOpenDelay = 0;
    int mKind = 0;
};
