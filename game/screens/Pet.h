#pragma once

class HUDObject;

// The pet beside the letter grid: a small random state machine over four sprite sheets (sitting
// idle, lying down, looking around while lying, walking) and a shadow that follows whichever of
// them is shown. The game screen creates the sprites, owns them and steps the pet while a word
// is played or counted.
class Pet {
public:
    // The four sprite sheets and the shadow, already created by the screen (not owned). The
    // constructor cuts them into frames, sets their pixel offsets and first frame, shows only the
    // idle sheet and puts the shadow under it.
    Pet(HUDObject* idle, HUDObject* layDown, HUDObject* layLook, HUDObject* walk, HUDObject* shadow);

    // One step of dt seconds: animates the shown sheet, perhaps changes mood, moves the shadow.
    void Step(float dt);

    enum Mood { IDLE = 0, LYING = 1, GETTING_UP = 2, WALKING = 3, LOOKING_AROUND = 4, LYING_BACK = 5 };

    int mPetMood = IDLE;
    bool mStopRequest = false;  // the walk ends at the end of its cycle
    float mPetTimer = 0;        // seconds in the present mood
    HUDObject* mCurrent;        // the shown animation
    HUDObject* mIdle;
    HUDObject* mLayDown;
    HUDObject* mLayLook;
    HUDObject* mWalk;
    HUDObject* mShadow;

private:
    void StepIdle(float frames);
    void StepLying(float frames);
    void StepGettingUp(float dt);
    void StepWalking(float dt, float frames);
    void StepLookingAround(float frames);
    void StepLyingBack(float dt);
    // Hides the shown sheet and shows `next` in its place.
    void Show(HUDObject* next);
    void PlaceShadow();
};
