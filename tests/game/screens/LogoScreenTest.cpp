#include <functional>
#include <vector>

#include "game/scene/HUDObject.h"
#include "game/screens/LogoScreen.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

// Whether the F key is held.
class LogoScreenTest : public ScreenTest, public ::testing::WithParamInterface<bool> {};

// The intro sound comes once, half a second into the maker's logo (9.5 s in); the one wipe
// starts 17 s in and brings the title screen. With F held it all takes half as many frames.
TEST_P(LogoScreenTest, PlaysTheIntroOnceAndWipesOnceToTheTitle) {
    const bool fast = GetParam();
    if (fast) mManager->HandleKeyDown(70);
    const double framesPerSecond = fast ? 50.0 : 100.0;

    std::vector<int> soundFrames, wipes;
    int wipeFrame = -1, titleFrame = -1;
    for (int frame = 1; frame <= 2000 && titleFrame < 0; ++frame) {
        Frame();
        for (int id : mApp->Take()) {
            EXPECT_EQ(id, 4);
            soundFrames.push_back(frame);
        }
        NoteWipes(wipes);
        if (wipeFrame < 0 && !wipes.empty()) wipeFrame = frame;
        if (Screen<TitleScreen>()) titleFrame = frame;
        if (frame == 1) {
            ASSERT_NE(Screen<LogoScreen>(), nullptr);
        }
    }
    ASSERT_EQ(soundFrames.size(), 1u);
    EXPECT_NEAR(soundFrames[0], 9.5 * framesPerSecond, 3);
    EXPECT_EQ(wipes.size(), 1u);
    // Each of the six steps ends on the first update past its time.
    EXPECT_NEAR(wipeFrame, 17.0 * framesPerSecond, 7);
    EXPECT_NEAR(titleFrame - wipeFrame, 0.8 * framesPerSecond, 3);
    EXPECT_EQ(mBoard->mBuilt, (std::vector<int>{SCREEN_LOGO, SCREEN_TITLE}));
}

INSTANTIATE_TEST_SUITE_P(NormalAndFast, LogoScreenTest, ::testing::Bool());

// A click or Escape, Space or Enter, at any moment of the sequence, starts the one wipe to the
// title at once; other keys (S and F slow and speed it) and the right button do not.
TEST_F(ScreenTest, AClickOrTheSkipKeysJumpToTheWipe) {
    using Input = std::function<void(Vexa::WidgetManager*)>;
    auto click = [](int code) -> Input {
        return [code](Vexa::WidgetManager* m) {
            m->HandlePointerDown(400, 300, code);
            m->HandlePointerUp(400, 300, code);
        };
    };
    auto type = [](int ch) -> Input {
        return [ch](Vexa::WidgetManager* m) {
            if (ch >= 'a') m->HandleKeyDown(ch - 32);
            m->HandleChar(ch);
            if (ch >= 'a') m->HandleKeyUp(ch - 32);
        };
    };
    struct Case {
        const char* what;
        int atFrame;
        bool skips;
        Input input;
    };
    const Case cases[] = {
        {"left click", 5, true, click(1)}, {"escape", 950, true, type(27)}, {"space", 300, true, type(' ')},
        {"enter", 1600, true, type(13)},   {"s", 5, false, type('s')},     {"right click", 5, false, click(-1)},
    };
    for (const Case& c : cases) {
        PendingScreen = SCREEN_LOGO;
        std::vector<int> wipes;
        for (int frame = 1; frame <= c.atFrame; ++frame) Frame();
        ASSERT_NE(Screen<LogoScreen>(), nullptr) << c.what;
        NoteWipes(wipes);
        ASSERT_TRUE(wipes.empty()) << c.what;
        c.input(mManager);
        Frame();
        NoteWipes(wipes);
        EXPECT_EQ(wipes.size(), c.skips ? 1u : 0u) << c.what;
        // Further input does not start a second wipe; the title comes 0.8 s later.
        c.input(mManager);
        for (int frame = 0; frame < 90; ++frame) Frame();
        NoteWipes(wipes);
        EXPECT_EQ(wipes.size(), c.skips ? 1u : 0u) << c.what;
        EXPECT_EQ(Screen<TitleScreen>() != nullptr, c.skips) << c.what;
        for (int frame = 0; frame < 200; ++frame) Frame();  // the wipe opens and goes
        mApp->Take();
    }
}

// What shows when: the legal notice alone, then the logo through its animation, then the maker's
// name and "presents", then the veil over everything.
TEST_F(ScreenTest, LogoShowsItsPicturesInTurn) {
    Frame();
    auto* logo = Screen<LogoScreen>();
    ASSERT_NE(logo, nullptr);
    auto shown = [&] {
        std::string s;
        for (HUDObject* sprite : {logo->mLegal, logo->mLogo, logo->mMaker, logo->mPresents, logo->mVeil})
            s += sprite->mVisible ? '1' : '0';
        return s;
    };
    struct Moment {
        int frame;
        const char* shown;
        float legalAlpha;
    } moments[] = {
        {1, "10000", 0.005f}, {401, "10000", 1.0f}, {850, "10000", 0.5f}, {950, "01000", 0.0f},
        {1150, "01100", 0.0f}, {1400, "01110", 0.0f}, {1555, "01111", 0.0f},
    };
    int frame = 1;
    for (const Moment& m : moments) {
        while (frame < m.frame) {
            Frame();
            ++frame;
        }
        EXPECT_EQ(shown(), m.shown) << "frame " << m.frame;
        if (m.legalAlpha > 0) {
            EXPECT_NEAR(logo->mLegal->mAlpha, m.legalAlpha, 0.02f) << "frame " << m.frame;
        }
    }
    EXPECT_EQ(logo->mLogo->mCursor.animation, logo->mLogoAnimation);
    EXPECT_FLOAT_EQ(logo->mMaker->mAlpha, 1.0f);
    EXPECT_NEAR(logo->mVeil->mAlpha, 0.5f, 0.03f);
}

} // namespace
