/*
 * Tests the global scene list. Each BaseObject joins it on construction and leaves it on deletion,
 * and the list is kept sorted by layer, then creation order, with serial numbers. UpdateAll
 * updates objects in list order and deletes at once any object whose Update returns false.
 * DrawLayers draws one closed layer range, skipping what lies under an object that hides the whole
 * area. Probe logs "u", "d" and "x" to gLog and can run a hook mid-update. The fixture requires an
 * empty list and deletes leftovers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/SignatureImage.h"
#include "game/scene/SceneList.h"

namespace {

// Every call of Update and Draw is written to one log as "<name>:u" or "<name>:d".
std::vector<std::string> gLog;

class Probe : public BaseObject {
public:
    // The default of 1000 lives keeps a probe alive through any test here.
    Probe(const char* name, int layer, int lives = 1000) : BaseObject(name, layer), mLives(lives) {}
    ~Probe() override {
        gLog.push_back(std::string(mName) + ":x");
        delete mOwned;
    }
    bool Update(float dt) override {
        gLog.push_back(std::string(mName) + ":u");
        mLastDt = dt;
        if (mOnUpdate) mOnUpdate();
        // Update returns false on the lives-th call, so a probe given 1 life ends on its first
        // update.
        return --mLives > 0;
    }
    void Draw(Vexa::Graphics*) override { gLog.push_back(std::string(mName) + ":d"); }
    bool HidesArea(const Vexa::Rect& area) override {
        mAskedArea = area;
        return mHides;
    }

    int mLives;
    bool mHides = false;
    Vexa::Rect mAskedArea;
    float mLastDt = 0;
    BaseObject* mOwned = nullptr;  // deleted with this object, like a particle's sprite
    std::function<void()> mOnUpdate;
};

class SceneListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global, so a leftover object from an earlier test would spoil every expected
        // order.
        ASSERT_TRUE(List().mObjects.IsEmpty());
        gLog.clear();
    }
    // Stack probes have already left the list when their scope closed. This removes heap probes a
    // test did not delete.
    void TearDown() override { List().mObjects.DeleteAll(); }
    static SceneList& List() { return TheSceneList(); }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (BaseObject* o = List().mObjects.Head(); o; o = o->Next()) names.push_back(o->mName);
        return names;
    }
};

TEST_F(SceneListTest, OrdersByLayerThenCreationAndNumbersInCreationOrder) {
    // Serials count on across tests, so they are compared relative to the counter at the start.
    const int base = List().mNextSerial;
    Probe a("a", 5), b("b", 3), c("c", 5), d("d", 0);
    // Layers sort d(0), b(3), then a and c on layer 5 in creation order. Serials follow creation:
    // a 0, b 1, c 2, d 3.
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "b", "a", "c"}));
    std::vector<int> serials;
    for (BaseObject* o = List().mObjects.Head(); o; o = o->Next()) serials.push_back(o->mSerial - base);
    EXPECT_EQ(serials, (std::vector<int>{3, 1, 0, 2}));

    List().UpdateAll(0.01f);
    List().DrawLayers(nullptr, 0, 10000);
    EXPECT_EQ(gLog, (std::vector<std::string>{"d:u", "b:u", "a:u", "c:u", "d:d", "b:d", "a:d", "c:d"}));
    EXPECT_FLOAT_EQ(a.mLastDt, 0.01f);
}

TEST_F(SceneListTest, AnObjectThatEndsIsDeletedInThePassAndNeverDrawn) {
    new Probe("once", 1, 1);
    Probe keep("keep", 2);
    List().UpdateAll(0.01f);
    List().DrawLayers(nullptr, 0, 10000);
    // The ending object is deleted straight after its own update, before the next object is
    // updated, so it is never drawn.
    EXPECT_EQ(gLog, (std::vector<std::string>{"once:u", "once:x", "keep:u", "keep:d"}));
}

TEST_F(SceneListTest, DeletingAnOwnerThatDeletesTheNextElementCarriesOnAfterBoth) {
    Probe first("first", 1);
    Probe* particle = new Probe("particle", 2, 1);
    // On the same layer and created later, the owned probe sits right after its owner.
    particle->mOwned = new Probe("sprite", 2);  // inserted right after its owner
    Probe* alsoEnding = new Probe("ending", 2, 1);
    alsoEnding->mOwned = new Probe("its-sprite", 3);
    Probe last("last", 4);
    ASSERT_EQ(Names(), (std::vector<std::string>{"first", "particle", "sprite", "ending", "its-sprite", "last"}));

    List().UpdateAll(0.01f);
    // Deleting particle also deletes sprite, and the pass resumes at ending rather than at the
    // freed sprite. The same happens with ending and its owned probe on layer 3.
    EXPECT_EQ(gLog, (std::vector<std::string>{"first:u", "particle:u", "particle:x", "sprite:x", "ending:u",
                                              "ending:x", "its-sprite:x", "last:u"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "last"}));
}

TEST_F(SceneListTest, AnUpdateThatDeletesTheNextObjectSkipsIt) {
    Probe owner("owner", 1);
    Probe* next = new Probe("next", 1);
    Probe after("after", 1);
    owner.mOnUpdate = [&] { delete next; owner.mOnUpdate = nullptr; };
    List().UpdateAll(0.01f);
    // The deleted next object is neither updated nor visited; the pass goes on to after.
    EXPECT_EQ(gLog, (std::vector<std::string>{"owner:u", "next:x", "after:u"}));
}

TEST_F(SceneListTest, ObjectsCreatedDuringThePassRunNowOnlyWhenPlacedAfterTheCurrentOne) {
    Probe low("low", 2), spawner("spawner", 5), high("high", 9);
    Probe* above = nullptr;
    Probe* below = nullptr;
    spawner.mOnUpdate = [&] {
        above = new Probe("above", 7);
        below = new Probe("below", 1);
        spawner.mOnUpdate = nullptr;
    };
    List().UpdateAll(0.01f);
    // above (layer 7) lands after the spawner (layer 5) and runs in the same pass. below (layer 1)
    // lands before it and first runs on the next pass.
    EXPECT_EQ(gLog, (std::vector<std::string>{"low:u", "spawner:u", "above:u", "high:u"}));
    gLog.clear();
    List().UpdateAll(0.01f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"below:u", "low:u", "spawner:u", "above:u", "high:u"}));
    delete above;
    delete below;
}

TEST_F(SceneListTest, DrawPassesTakeClosedLayerRanges) {
    Probe l0("l0", 0), l199("l199", 199), l200("l200", 200), l10000("l10000", 10000), l10001("l10001", 10001);
    // Both ends are inclusive: 199 belongs to the first range, 200 and 10000 to the second, and
    // 10001 to neither.
    List().DrawLayers(nullptr, 0, 199);
    EXPECT_EQ(gLog, (std::vector<std::string>{"l0:d", "l199:d"}));
    gLog.clear();
    List().DrawLayers(nullptr, 200, 10000);
    EXPECT_EQ(gLog, (std::vector<std::string>{"l200:d", "l10000:d"}));
}

// Objects under one that hides the whole drawing area (the game-over veil at full strength) are not
// drawn; the area is asked in scene coordinates. Objects above it, and other layer ranges, are.
TEST_F(SceneListTest, NothingUnderAnObjectHidingTheWholeAreaIsDrawn) {
    Probe low("low", 1), veil("veil", 5), mid("mid", 5), top("top", 9), wipe("wipe", 300);
    Vexa::SignatureImage screen(800, 600);
    Vexa::Graphics g(&screen);
    g.Translate(10, 20);
    g.ClipRect(0, 0, 700, 500);
    List().DrawLayers(&g, 0, 199);
    List().DrawLayers(&g, 200, 10000);
    EXPECT_EQ(gLog, (std::vector<std::string>{"low:d", "veil:d", "mid:d", "top:d", "wipe:d"}));
    // The asked area is the clip rectangle as given, (0, 0, 700, 500), not shifted by the
    // translation (10, 20).
    EXPECT_EQ(veil.mAskedArea, Vexa::Rect(0, 0, 700, 500));
    gLog.clear();
    veil.mHides = true;
    wipe.mHides = true;
    List().DrawLayers(&g, 0, 199);
    // The hiding veil drops low on layer 1. The veil itself, mid (created after it on layer 5) and
    // top are still drawn. wipe lies outside this range, so its hiding has no effect here.
    EXPECT_EQ(gLog, (std::vector<std::string>{"veil:d", "mid:d", "top:d"}));
}

TEST_F(SceneListTest, LongNamesAreCutToTheField) {
    const std::string longName(100, 'n');
    Probe p(longName.c_str(), 0);
    // A 100-character name is kept as its first 63 characters.
    EXPECT_EQ(std::string(p.mName), std::string(63, 'n'));
}

TEST_F(SceneListTest, ClickCodesPickTheButtonFlag) {
    // A local SceneList keeps the button flags apart from the global list.
    SceneList list;
    struct Case { int code; bool left, right, middle; };
    // Codes 1 and 2 mean left, -1 and -2 right, 3 middle, and 0 no button. Releasing with the same
    // code clears the flag again.
    for (const Case& c : {Case{1, true, false, false}, Case{2, true, false, false}, Case{-1, false, true, false},
                          Case{-2, false, true, false}, Case{3, false, false, true}, Case{0, false, false, false}}) {
        list.SetButtonByClickCode(c.code, true);
        EXPECT_EQ(list.mLeftDown, c.left) << c.code;
        EXPECT_EQ(list.mRightDown, c.right) << c.code;
        EXPECT_EQ(list.mMiddleDown, c.middle) << c.code;
        list.SetButtonByClickCode(c.code, false);
        EXPECT_FALSE(list.mLeftDown || list.mRightDown || list.mMiddleDown) << c.code;
    }
}

} // namespace
