/*
 * Tests the Board inside a widget manager, using a subclass whose screens only log. The cases
 * cover switching on PendingScreen, pausing, redraw marking, the debug time keys, input mirrored
 * into the scene list, the two drawing passes around other widgets, and the registry lock around
 * scene work. Events go into one global list so that their order can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SignatureImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/Board.h"
#include "game/resources/ResourceRegistry.h"
#include "game/scene/SceneList.h"
#include "game/screens/ScreenState.h"

namespace {

// Every logged action in the order it happened; the fixture clears it for each test.
std::vector<std::string> gEvents;
// Stands in for the registry lock so that logged updates can show whether they ran inside it.
bool gRegistryLocked = false;

class LoggedScreen : public ScreenState {
public:
    explicit LoggedScreen(int id) : mId(id) { gEvents.push_back("create " + std::to_string(id)); }
    ~LoggedScreen() override { gEvents.push_back("destroy " + std::to_string(mId)); }
    void Update(float dt) override {
        mLastDt = dt;
        const SceneList& scene = TheSceneList();
        mSeen.clear();
        // Builds a text of the presses and characters the scene list holds during this update, so
        // a test can see exactly what reached it.
        for (int i = 0; i < scene.mPressCount; ++i)
            mSeen += "press " + std::to_string(scene.mPresses[i].x) + "," + std::to_string(scene.mPresses[i].y) + " ";
        for (int i = 0; i < scene.mTypedCount; ++i) mSeen += std::string("key ") + char(scene.mTyped[i]) + " ";
        gEvents.push_back(std::string("screen update") + (gRegistryLocked ? " locked" : ""));
    }
    int mId;
    float mLastDt = 0;
    std::string mSeen;  // the remembered presses and characters of the last update
};

// A board whose screens only log, and whose registry lock is a flag.
class TestBoard : public Board {
public:
    TestBoard() : Board(nullptr) {}
    LoggedScreen* Screen() const { return static_cast<LoggedScreen*>(CurrentScreen); }

protected:
    // Id 99 yields no screen, which lets a test switch to nothing.
    ScreenState* CreateScreen(int id) override { return id == 99 ? nullptr : new LoggedScreen(id); }
    void LockResourceRegistry() override { gRegistryLocked = true; }
    void UnlockResourceRegistry() override { gRegistryLocked = false; }
};

class SceneProbe : public BaseObject {
public:
    SceneProbe(const char* name, int layer) : BaseObject(name, layer) {}
    bool Update(float) override {
        gEvents.push_back(std::string(mName) + " update" + (gRegistryLocked ? " locked" : ""));
        return true;
    }
    // Only drawing into a real picture is logged, not the board's check whether the scene changed.
    void Draw(Vexa::Graphics* g) override {
        if (!dynamic_cast<Vexa::SignatureImage*>(g->GetDestImage())) gEvents.push_back(std::string(mName) + " draw");
        if (mImage) g->DrawImage(mImage, mX, 0);
    }
    Vexa::Image* mImage = nullptr;
    int mX = 0;
};

class ButtonProbe : public Vexa::Widget {
public:
    void Paint(Vexa::Graphics*) override { gEvents.push_back("button paint"); }
};

class BoardTest : public ::testing::Test {
protected:
    // Every global the board reads is reset before the board is built, and the board gets the
    // focus so that it receives key input.
    BoardTest() : mManager(nullptr) {
        gEvents.clear();
        PendingScreen = SCREEN_NONE;
        SlowMotion = false;
        FastForward = false;
        mManager.SetScreenSize(800, 600);
        mBoard = std::make_unique<TestBoard>();
        mBoard->SetBounds(0, 0, 800, 600);
        mManager.AddChild(mBoard.get());
        mManager.SetFocusWidget(mBoard.get());
    }
    ~BoardTest() override {
        // Deletes the board before the leftover scene objects, then resets the globals so the next
        // test starts from the same state.
        mBoard.reset();
        TheSceneList().mObjects.DeleteAll();
        SlowMotion = false;
        FastForward = false;
        PendingScreen = SCREEN_NONE;
    }
    // One fixed update and one fractional update, as a frame with one update does.
    void Frame(double f = 1.0) {
        mManager.UpdateFrame();
        mManager.UpdateFrameFraction(f);
    }

    Vexa::WidgetManager mManager;
    std::unique_ptr<TestBoard> mBoard;
};

TEST_F(BoardTest, TheFirstUpdateBuildsTheLogoScreen) {
    EXPECT_EQ(CurrentScreen, nullptr);
    EXPECT_EQ(gBoard, mBoard.get());
    mManager.UpdateFrame();
    ASSERT_NE(mBoard->Screen(), nullptr);
    EXPECT_EQ(mBoard->Screen()->mId, SCREEN_LOGO);
    EXPECT_EQ(PendingScreen, SCREEN_NONE);
    // A newly built screen marks the board for drawing.
    EXPECT_TRUE(mBoard->mDirty);
}

TEST_F(BoardTest, SwitchingToTheCurrentScreenRebuildsItOldOneFirst) {
    mManager.UpdateFrame();
    PendingScreen = SCREEN_TITLE;
    // Only the last value set before the update counts, so the title screen is never created.
    PendingScreen = SCREEN_HELP;  // the last request wins
    mManager.UpdateFrame();
    // Requesting the current screen destroys it and then builds a new one.
    PendingScreen = SCREEN_HELP;
    mManager.UpdateFrame();
    // With no screen for id 99, the old screen is destroyed and nothing replaces it.
    PendingScreen = 99;  // names no screen
    mManager.UpdateFrame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create 2", "destroy 2", "create 6", "destroy 6", "create 6",
                                                 "destroy 6"}));
    EXPECT_EQ(CurrentScreen, nullptr);
}

TEST_F(BoardTest, WhilePausedNeitherSwitchesNorSceneUpdatesHappen) {
    SceneProbe probe("probe", 5);
    // Pauses are counted, so two pauses need two releases before the board runs again.
    mBoard->AddPause();
    mBoard->AddPause();
    Frame();
    EXPECT_TRUE(gEvents.empty());
    mBoard->ReleasePause();
    Frame();
    EXPECT_TRUE(gEvents.empty());
    mBoard->ReleasePause();
    Frame();
    // Once running, the first screen is built, and then scene objects update before the screen.
    // Both run inside the registry lock, which is released afterwards.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create 2", "probe update locked", "screen update locked"}));
    EXPECT_FALSE(gRegistryLocked);
}

// A scene at rest is not drawn again: the board is marked for drawing after a frame only when an
// object moved, changed its picture or its picture's pixels changed.
TEST_F(BoardTest, TheSceneIsRedrawnOnlyWhenItWouldLookDifferent) {
    Vexa::MemoryImage picture(nullptr);
    picture.Create(4, 4);
    SceneProbe probe("probe", 5);
    probe.mImage = &picture;
    Frame();  // builds the first screen
    mManager.DrawScreen();
    // Clears the mark, runs one frame and returns whether the frame set the mark again.
    auto dirtyAfterFrame = [&] {
        mBoard->mDirty = false;
        Frame();
        return mBoard->mDirty;
    };
    EXPECT_FALSE(dirtyAfterFrame());
    EXPECT_FALSE(dirtyAfterFrame());
    probe.mX = 3;
    EXPECT_TRUE(dirtyAfterFrame());
    EXPECT_FALSE(dirtyAfterFrame());
    // Only the pixels change, not the position or the image pointer, and that alone marks a
    // redraw.
    picture.FillRect(Vexa::Rect(0, 0, 2, 2), Vexa::Color(1, 2, 3, 255), 0);
    EXPECT_TRUE(dirtyAfterFrame());
    EXPECT_FALSE(dirtyAfterFrame());
    PendingScreen = SCREEN_TITLE;
    EXPECT_TRUE(dirtyAfterFrame());
}

TEST_F(BoardTest, ResumingCanTakeTheKeyboardFocusBack) {
    mManager.SetFocusWidget(nullptr);
    mBoard->AddPause();
    // Releasing the last pause this way also gives the board the focus back.
    mBoard->ReleasePauseAndTakeFocus();
    EXPECT_FALSE(mBoard->IsPaused());
    EXPECT_EQ(mManager.mFocusWidget, mBoard.get());
}

TEST_F(BoardTest, TheDebugKeysChangeTheGameTimeAndSlowMotionWins) {
    mManager.UpdateFrame();
    struct Case { bool slow, fast; double f; float dt; };
    // dt is 0.01 s times the frame fraction, so 1.667 gives 0.01667. Holding key 70 doubles it and
    // holding key 83 makes it a third, even when both keys are held.
    for (const Case& c : {Case{false, false, 1.0, 0.01f}, Case{false, false, 1.667, 0.01667f},
                          Case{false, true, 1.0, 0.02f}, Case{true, false, 1.0, 0.0033333334f},
                          Case{true, true, 1.0, 0.0033333334f}}) {
        if (c.slow) mManager.HandleKeyDown(83);
        if (c.fast) mManager.HandleKeyDown(70);
        mManager.UpdateFrameFraction(c.f);
        EXPECT_FLOAT_EQ(mBoard->Screen()->mLastDt, c.dt) << c.slow << c.fast << c.f;
        // Releasing the keys clears both flags, so each case starts with neither key held.
        mManager.HandleKeyUp(83);
        mManager.HandleKeyUp(70);
        EXPECT_FALSE(SlowMotion || FastForward);
    }
}

TEST_F(BoardTest, TheMouseIsMirroredIntoTheSceneList) {
    SceneList& scene = TheSceneList();
    mManager.HandlePointerMove(30, 40);
    EXPECT_EQ(scene.mMouseX, 30);
    EXPECT_EQ(scene.mMouseY, 40);
    // Click code -1 sets the right button and 1 sets the left; each is released on its own.
    mManager.HandlePointerDown(31, 41, -1);
    EXPECT_TRUE(scene.mRightDown);
    mManager.HandlePointerDown(31, 41, 1);
    EXPECT_TRUE(scene.mLeftDown);
    mManager.HandlePointerMove(50, 60);  // a drag
    EXPECT_EQ(scene.mMouseX, 50);
    mManager.HandlePointerUp(52, 62, -1);
    EXPECT_FALSE(scene.mRightDown);
    EXPECT_TRUE(scene.mLeftDown);
    mManager.HandlePointerUp(52, 62, 1);
    EXPECT_FALSE(scene.mLeftDown);
    EXPECT_EQ(scene.mMouseY, 62);
}

TEST_F(BoardTest, QuickClicksAndTypedKeysReachExactlyTheNextScreenUpdate) {
    Frame();
    ASSERT_NE(mBoard->Screen(), nullptr);
    // Two taps and two keys between updates: the flags show nothing held, the memory has all.
    mManager.HandlePointerDown(30, 40, 1);
    mManager.HandlePointerUp(30, 40, 1);
    mManager.HandlePointerDown(60, 70, 1);
    mManager.HandlePointerUp(60, 70, 1);
    // Right-button presses are not remembered as presses.
    mManager.HandlePointerDown(61, 71, -1);  // the right button is no click
    mManager.HandlePointerUp(61, 71, -1);
    mManager.HandleChar('q');
    mManager.HandleChar(27);
    EXPECT_FALSE(TheSceneList().mLeftDown);
    Frame();
    // Presses and characters arrive in the order they happened, even though both button flags are
    // up again.
    EXPECT_EQ(mBoard->Screen()->mSeen, "press 30,40 press 60,70 key q key \x1b ");
    Frame();
    // The board forgets the remembered input after the update that saw it.
    EXPECT_EQ(mBoard->Screen()->mSeen, "");
    // A burst longer than the memory keeps its first presses; the memory never overflows.
    for (int i = 0; i < SceneList::kMaxRemembered + 5; ++i) {
        mManager.HandlePointerDown(i, 1, 1);
        mManager.HandlePointerUp(i, 1, 1);
    }
    Frame();
    // Presses beyond the memory are dropped, and the count is back to zero after the frame.
    EXPECT_EQ(TheSceneList().mPressCount, 0);
    EXPECT_EQ(std::count(mBoard->Screen()->mSeen.begin(), mBoard->Screen()->mSeen.end(), 'p'),
              SceneList::kMaxRemembered);
}

TEST_F(BoardTest, TheSceneIsDrawnInTwoPassesAroundTheOtherWidgets) {
    // Layer numbers on both sides of 200 show the split: layers below 200 draw before the other
    // widgets, and layers from 200 up draw after them.
    SceneProbe low("layer0", 0), mid("layer199", 199), wipe("layer200", 200), top("layer10000", 10000);
    ButtonProbe button;
    button.SetBounds(10, 10, 50, 20);
    mManager.AddChild(&button);
    mManager.DrawScreen();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"layer0 draw", "layer199 draw", "button paint", "layer200 draw",
                                                 "layer10000 draw"}));
    mManager.RemoveChild(&button);
}

TEST_F(BoardTest, TheRealBoardLocksTheRegistryAroundTheSceneOnly) {
    ResourceRegistry registry;
    ResourceRegistry* saved = gResourceRegistry;
    gResourceRegistry = &registry;
    class LockWatcher : public BaseObject {
    public:
        LockWatcher() : BaseObject("watcher", 0) {}
        bool Update(float) override {
            lockedInUpdate = gResourceRegistry->locked;
            return true;
        }
        void Draw(Vexa::Graphics*) override { lockedInDraw = gResourceRegistry->locked; }
        bool lockedInUpdate = false;
        bool lockedInDraw = false;
    } watcher;
    // Takes the test board out so that only a real Board, with its own lock and unlock, runs the
    // frame.
    mManager.RemoveChild(mBoard.get());
    Board board(nullptr);
    board.SetBounds(0, 0, 800, 600);
    mManager.AddChild(&board);
    Frame();
    mManager.DrawScreen();
    EXPECT_TRUE(watcher.lockedInUpdate);
    EXPECT_TRUE(watcher.lockedInDraw);
    EXPECT_FALSE(registry.locked);
    mManager.RemoveChild(&board);
    // Restores the global registry for the other tests.
    gResourceRegistry = saved;
}

} // namespace
