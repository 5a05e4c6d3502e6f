#pragma once

#include "game/core/ListElement.h"

#include "framework/graphics/Rect.h"

namespace Vexa {
class Graphics;
}

// A scene object: anything the screens show that is not a widget. It enters the scene list when
// it is built and leaves it when it is deleted. An object whose Update returns false is deleted
// by the list; objects a screen keeps pointers to return true and are deleted by the screen.
class BaseObject : public ListElement<BaseObject> {
public:
    BaseObject(const char* name, int layer);
    ~BaseObject() override;

    // Advances the object by dt seconds; false asks the scene list to delete it.
    virtual bool Update(float dt);
    virtual void Draw(Vexa::Graphics* g);
    virtual void OnNotify() {}
    // True when the object, as it would be drawn now, paints every pixel of `area` opaquely, so
    // nothing drawn before it there can show.
    virtual bool HidesArea(const Vexa::Rect& /*area*/) { return false; }

    char mName[64] = {};
    int mLayer = 0;
    int mSerial = 0;
};
