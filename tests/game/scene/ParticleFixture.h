#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/graphics/MemoryImage.h"
#include "game/scene/SharedImages.h"
#include "game/core/Helpers.h"
#include "game/scene/SceneList.h"
#include "tests/framework/graphics/GraphicsTestUtil.h"

// Runs particle tests on an empty scene list with a fixed random value (0..999), so every
// RandomFloat(low, high) gives low + value / 1000 of the range; whatever the test leaves in the
// list is deleted afterwards. The effect pictures are small images of their own.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheSceneList().mObjects.DeleteAll();
        mOld = SetRandomSource(&Fixed);
        sValue = 0;
        for (int i = IMAGE_PAW; i <= IMAGE_YELLOWSTAR; ++i) {
            mImages[i] = Vexa::Test::MakeImage(4 + i, 4, 0xFFFFFFFF);
            mOldImages[i] = SharedImages[i];
            SharedImages[i] = mImages[i].get();
        }
    }
    void TearDown() override {
        TheSceneList().mObjects.DeleteAll();
        SetRandomSource(mOld);
        for (int i = IMAGE_PAW; i <= IMAGE_YELLOWSTAR; ++i) SharedImages[i] = mOldImages[i];
    }
    static void SetRandom(int value) { sValue = value; }
    static int CountNamed(const char* name) {
        int n = 0;
        for (BaseObject* o = TheSceneList().mObjects.Head(); o; o = o->Next())
            if (std::strcmp(o->mName, name) == 0) ++n;
        return n;
    }
    // Runs the whole scene in steps of dt for `seconds`.
    static void RunScene(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds; t += dt) TheSceneList().UpdateAll(dt);
    }

private:
    static int Fixed() { return sValue; }
    static inline int sValue = 0;
    RandomSource mOld = nullptr;
    std::unique_ptr<Vexa::MemoryImage> mImages[IMAGE_YELLOWSTAR + 1];
    Vexa::Image* mOldImages[IMAGE_YELLOWSTAR + 1] = {};
};
