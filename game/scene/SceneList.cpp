#include "game/scene/SceneList.h"

#include "framework/graphics/Graphics.h"

SceneList& TheSceneList() {
    // Never destroyed: objects still in it at exit would otherwise unlink from a dead list.
    static SceneList* list = new SceneList();
    return *list;
}

void SceneList::Insert(BaseObject* object) {
    object->mSerial = mNextSerial++;
    // From the tail: new objects mostly join the top layers, so only the objects of higher layers
    // are passed over instead of the whole list.
    BaseObject* after = mObjects.Tail();
    while (after && after->mLayer > object->mLayer) after = after->Prev();
    BaseObject* before = after ? after->Next() : mObjects.Head();
    if (before) mObjects.InsertBefore(object, before);
    else mObjects.AddTail(object);
}

void SceneList::UpdateAll(float dt) {
    BaseObject* object = mObjects.Head();
    while (object) {
        if (object->Update(dt)) {
            // Read after the call: objects it created after itself run in this pass, and an
            // object it deleted is no longer linked.
            object = object->Next();
            continue;
        }
        // Deleting one object may delete others (a particle owns the sprite that shows it, and
        // that sprite is often the very next element): every deletion moves this cursor on.
        mPassNext = object->Next();
        delete object;
        object = mPassNext;
        mPassNext = nullptr;
    }
}

void SceneList::OnObjectDestroyed(BaseObject* object) {
    if (object == mPassNext) mPassNext = object->Next();
}

// The list is in layer order (Insert keeps it so and an object's layer is fixed when it is made), so
// the objects of a range of layers are one stretch of it: the walks stop where the range ends.
void SceneList::DrawLayers(Vexa::Graphics* g, int low, int high) {
    Vexa::Rect area;
    if (g) {
        area = g->GetClipRect();
        area.mX -= int(g->mTransX);
        area.mY -= int(g->mTransY);
    }
    // Whatever lies under an opaque object that covers the whole drawing area cannot show: drawing
    // starts at the last such object, else at the range's first.
    BaseObject* first = nullptr;
    for (BaseObject* o = mObjects.Tail(); o && o->mLayer >= low; o = o->Prev()) {
        if (o->mLayer > high) continue;
        first = o;
        if (g && o->HidesArea(area)) break;
    }
    for (BaseObject* o = first; o && o->mLayer <= high; o = o->Next()) o->Draw(g);
}

void SceneList::SetButtonByClickCode(int code, bool down) {
    if (code == 3) mMiddleDown = down;
    else if (code > 0) {
        mLeftDown = down;
        if (down && mPressCount < kMaxRemembered) mPresses[mPressCount++] = Press{mMouseX, mMouseY};
    }
    else if (code < 0) mRightDown = down;
}

void SceneList::AddTypedChar(int ch) {
    if (mTypedCount < kMaxRemembered) mTyped[mTypedCount++] = ch;
}

void SceneList::ForgetInput() {
    mPressCount = 0;
    mTypedCount = 0;
}
