#include <vector>

#include "game/scene/HUDObject.h"
#include "game/core/PendingScreen.h"
#include "game/scene/WipeObject.h"
#include "tests/game/scene/ParticleFixture.h"

namespace {

class WipeObjectTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        PendingScreen = SCREEN_NONE;
    }
    void TearDown() override {
        PendingScreen = SCREEN_NONE;
        ParticleTest::TearDown();
    }
};

// Steps of 0.01 s: when the screen was requested, when the picture first showed, when the wipe
// was gone, and how many requests were made (the board clears each one it takes).
struct Timeline {
    int request = -1, shown = -1, gone = -1, requests = 0;
};

Timeline RunWipe(WipeObject* wipe, int target) {
    Timeline t;
    for (int step = 1; step <= 400 && t.gone < 0; ++step) {
        TheSceneList().UpdateAll(0.01f);
        if (PendingScreen == target) {
            if (t.request < 0) t.request = step;
            ++t.requests;
            PendingScreen = SCREEN_NONE;
        }
        if (TheSceneList().mObjects.IsEmpty()) t.gone = step;
        else if (t.shown < 0 && wipe->mSprite && wipe->mSprite->mVisible) t.shown = step;
    }
    return t;
}

TEST_F(WipeObjectTest, ClosesRequestsTheScreenOnceOpensAndDeletesItself) {
    struct Case {
        int kind;
        float closeDelay;
        int shown, request, gone;
    } cases[] = {
        // Closing starts on the first update; the request comes once 0.8 s have passed since.
        {1, 0.0f, 1, 82, 164},
        {1, 0.3f, 31, 112, 194},
        // A kind without a picture runs the same timing.
        {2, 0.0f, -1, 82, 164},
    };
    for (const Case& c : cases) {
        WipeObject* wipe = new WipeObject(c.kind, SCREEN_HELP, c.closeDelay, 1.5f, 0, 1.5f);
        EXPECT_STREQ(wipe->mName, "Wipe");
        EXPECT_EQ(wipe->mSprite != nullptr, c.kind == 1);
        if (wipe->mSprite) {
            EXPECT_EQ(wipe->mSprite->mLayer, 200);
            EXPECT_STREQ(wipe->mSprite->mName, "wipe1");
            EXPECT_EQ(wipe->mSprite->mImage, SharedImages[IMAGE_PAW]);
        }
        Timeline t = RunWipe(wipe, SCREEN_HELP);
        EXPECT_NEAR(t.shown, c.shown, 1) << c.kind << " " << c.closeDelay;
        EXPECT_NEAR(t.request, c.request, 1) << c.kind << " " << c.closeDelay;
        EXPECT_NEAR(t.gone, c.gone, 2) << c.kind << " " << c.closeDelay;
        EXPECT_EQ(t.requests, 1);
    }
}

TEST_F(WipeObjectTest, TwoWipesRunIndependently) {
    new WipeObject(1, SCREEN_TITLE, 0, 1.5f, 0, 1.5f);
    new WipeObject(1, SCREEN_GAME, 0.5f, 1.5f, 0, 1.5f);
    std::vector<int> requests;
    for (int step = 0; step < 300; ++step) {
        TheSceneList().UpdateAll(0.01f);
        if (PendingScreen != SCREEN_NONE) requests.push_back(PendingScreen);
        PendingScreen = SCREEN_NONE;
    }
    EXPECT_EQ(requests, (std::vector<int>{SCREEN_TITLE, SCREEN_GAME}));
    EXPECT_TRUE(TheSceneList().mObjects.IsEmpty());
}

} // namespace
