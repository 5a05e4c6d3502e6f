/*
 * Registers each object with the scene list when it is built and informs the list when it is
 * destroyed.
 */
#include "game/scene/BaseObject.h"

#include "game/core/Helpers.h"
#include "game/scene/SceneList.h"

BaseObject::BaseObject(const char* name, int layer) : mLayer(layer) {
    BoundedCopy(name, mName, static_cast<int>(sizeof(mName)) - 1);
    TheSceneList().Insert(this);
}

BaseObject::~BaseObject() { TheSceneList().OnObjectDestroyed(this); }

// The default keeps the object alive.
bool BaseObject::Update(float /*dt*/) { return true; }

void BaseObject::Draw(Vexa::Graphics* /*g*/) {}
