#pragma once

#include "game/scene/BaseObject.h"
#include "game/core/ListElement.h"

namespace Vexa {
class Graphics;
}

// The one ordered list of scene objects: sorted by layer, and by creation within a layer. It also
// carries the mouse as the root game widget last reported it; the screens read it from here.
class SceneList {
public:
    // Gives the object its serial and links it after every object of its own or a lower layer.
    void Insert(BaseObject* object);
    // Updates every object once; those whose update returns false are deleted.
    void UpdateAll(float dt);
    // Draws, in list order, every object whose layer lies in low..high.
    void DrawLayers(Vexa::Graphics* g, int low, int high);
    // Called by every scene object as its destruction begins, while it is still linked.
    void OnObjectDestroyed(BaseObject* object);

    // Sets (down) or clears (up) the button flag a click code names: 3 middle, positive left,
    // negative right, 0 none.
    // A left press also goes into the press memory, at the pointer's position.
    void SetButtonByClickCode(int code, bool down);
    // Remembers a typed character for the screens; beyond kMaxRemembered the oldest stay.
    void AddTypedChar(int ch);
    // Forgets the presses and characters the screens have seen; the board calls it after every
    // screen update.
    void ForgetInput();

    // Input that came between two updates. A quick click can press and release the button before
    // the next update looks at the flags: the press is remembered here so it is not lost.
    struct Press {
        int x = 0;
        int y = 0;
    };
    static constexpr int kMaxRemembered = 32;
    Press mPresses[kMaxRemembered] = {};
    int mPressCount = 0;
    int mTyped[kMaxRemembered] = {};
    int mTypedCount = 0;

    IntrusiveList<BaseObject> mObjects;
    bool mLeftDown = false;
    bool mRightDown = false;
    bool mMiddleDown = false;
    int mNextSerial = 0;
    int mMouseX = 0;
    int mMouseY = 0;

private:
    // Where a running update pass goes on after the object it is deleting.
    BaseObject* mPassNext = nullptr;
};

// The program's scene list: built on first use, never destroyed.
SceneList& TheSceneList();
