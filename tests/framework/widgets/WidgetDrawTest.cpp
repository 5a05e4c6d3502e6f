/*
 * Checks how the widget manager paints: which top-level widgets it draws, with what translation
 * and clip, and where overlays fall in the draw order. DrawFixture gives the shared fixture an 800
 * by 600 memory image as its screen, and the probes' paint log shows each widget's translation and
 * clip rectangle. DrawScreen returns whether it drew anything; after a full draw nothing is drawn
 * again until a widget is invalidated. OverlayWidget queues itself as an overlay each time it
 * paints, so the tests can see when overlays of each priority run relative to widgets.
 */
#include <gtest/gtest.h>

#include "framework/graphics/MemoryImage.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace {

using namespace Vexa;
using Names = std::vector<std::string>;

class DrawFixture : public WidgetFixture {
public:
    // Gives the manager an image the same 800 by 600 size as the screen that WidgetFixture sets.
    DrawFixture() {
        mScreen.Create(800, 600);
        mManager.SetScreenImage(&mScreen);
    }
    MemoryImage mScreen;
};

// Queues an overlay of the given priority whenever it paints.
class OverlayWidget : public ProbeWidget {
public:
    OverlayWidget(std::vector<std::string>* log, std::string name, int overlayPriority)
        : ProbeWidget(log, std::move(name), 0, 0, 10, 10), mOverlayPriority(overlayPriority) {}
    void Paint(Graphics* g) override {
        ProbeWidget::Paint(g);
        // mWidgetManager is null until the widget is attached, so a detached widget queues no
        // overlay.
        if (mWidgetManager) mWidgetManager->QueueOverlay(this, mOverlayPriority);
    }
    int mOverlayPriority;
};

TEST(WidgetDrawTest, DirtyTopLevelWidgetsDrawTheirSubtreeTranslatedAndClipped) {
    DrawFixture fx;
    ProbeWidget* panel = fx.Add("panel", 10, 20, 100, 100);
    fx.Add("inner", 5, 5, 200, 30, panel);
    ProbeWidget* apart = fx.Add("apart", 500, 500, 10, 10);
    EXPECT_TRUE(fx.mManager.DrawScreen());
    // inner, at 5,5 inside the panel at 10,20, is translated to 15,25; its 200-wide clip is cut to
    // the 95 pixels left in the panel (10 + 100 - 15), while its height of 30 fits.
    EXPECT_EQ(fx.TakeLog(), (Names{"panel paint @10,20 clip 10,20,100,100", "inner paint @15,25 clip 15,25,95,30",
                                   "apart paint @500,500 clip 500,500,10,10"}));
    // Nothing is dirty after a full draw, so DrawScreen paints nothing and returns false.
    EXPECT_FALSE(fx.mManager.DrawScreen());
    EXPECT_TRUE(fx.TakeLog().empty());

    // Invalidating one top-level widget repaints only that widget.
    apart->Invalidate();
    EXPECT_TRUE(fx.mManager.DrawScreen());
    EXPECT_EQ(fx.TakeLog(), (Names{"apart paint @500,500 clip 500,500,10,10"}));

    // Once hidden, the widget is skipped, and with nothing else dirty DrawScreen reports false.
    apart->SetVisible(false);
    EXPECT_FALSE(fx.mManager.DrawScreen());
    EXPECT_TRUE(fx.TakeLog().empty());
}

TEST(WidgetDrawTest, DrawingLandsOnlyInsideTheWidget) {
    DrawFixture fx;
    class Filler : public Widget {
        void Paint(Graphics* g) override {
            g->SetColor(Color(255, 0, 0));
            // Fills far past its 20 by 20 bounds; the checks at 9,9, 30,29 and 29,30 show the clip
            // keeps every pixel within 10..29.
            g->FillRect(-50, -50, 500, 500);
        }
    } filler;
    filler.SetBounds(10, 10, 20, 20);
    fx.mManager.AddChild(&filler);
    fx.mManager.DrawScreen();
    const uint32_t* bits = fx.mScreen.GetBits();
    auto at = [&](int x, int y) { return bits[y * 800 + x]; };
    // Pixels the filler never touched read 0.
    EXPECT_EQ(at(9, 9), 0u);
    EXPECT_EQ(at(10, 10), 0xFFFF0000u);
    EXPECT_EQ(at(29, 29), 0xFFFF0000u);
    EXPECT_EQ(at(30, 29), 0u);
    EXPECT_EQ(at(29, 30), 0u);
    fx.mManager.RemoveChild(&filler);
}

TEST(WidgetDrawTest, OverlaysComeLowestPriorityFirstBeforeAWidgetThatOutranksThem) {
    DrawFixture fx;
    auto board = std::make_unique<OverlayWidget>(&fx.mLog, "board", 2);
    auto effect = std::make_unique<OverlayWidget>(&fx.mLog, "effect", 1);
    auto plain = std::make_unique<ProbeWidget>(&fx.mLog, "plain");
    auto urgent = std::make_unique<ProbeWidget>(&fx.mLog, "urgent");
    board->SetBounds(0, 0, 800, 600);
    effect->SetBounds(30, 40, 10, 10);
    // Priority 3 outranks both queued overlays, 2 from board and 1 from effect; plain keeps the
    // default.
    urgent->mPriority = 3;
    fx.mManager.AddChild(board.get());
    fx.mManager.AddChild(effect.get());
    fx.mManager.AddChild(urgent.get());
    fx.mManager.AddChild(plain.get());
    fx.mManager.DrawScreen();
    // board and effect paint and queue their overlays. Before urgent paints, the queue is drained
    // lowest priority first, so effect's overlay (1) comes before board's (2). plain then paints
    // last.
    EXPECT_EQ(fx.TakeLog(), (Names{"board paint @0,0 clip 0,0,800,600", "effect paint @30,40 clip 30,40,10,10",
                                   "effect overlay @30,40", "board overlay @0,0", "urgent paint @0,0 clip 0,0,10,10",
                                   "plain paint @0,0 clip 0,0,10,10"}));
    // The draw leaves the overlay queue empty.
    EXPECT_TRUE(fx.mManager.mOverlays.empty());
}

TEST(WidgetDrawTest, OverlaysQueuedLastAreDrawnAfterEveryWidget) {
    DrawFixture fx;
    auto board = std::make_unique<OverlayWidget>(&fx.mLog, "board", 2);
    auto button = std::make_unique<ProbeWidget>(&fx.mLog, "button");
    fx.mManager.AddChild(board.get());
    fx.mManager.AddChild(button.get());
    // No widget outranks board's priority 2, so its overlay waits until every widget has painted.
    fx.mManager.DrawScreen();
    EXPECT_EQ(fx.TakeLog(), (Names{"board paint @0,0 clip 0,0,10,10", "button paint @0,0 clip 0,0,10,10",
                                   "board overlay @0,0"}));
}

TEST(WidgetDrawTest, WidgetsBelowAModalKeepDrawing) {
    DrawFixture fx;
    ProbeWidget* board = fx.Add("board", 0, 0, 800, 600);
    ProbeWidget* dialog = fx.Add("dialog", 100, 100, 50, 50);
    fx.mManager.PushModal(dialog);
    fx.mManager.DrawScreen();
    // The modal dialog does not stop the board below it from painting: both widgets log a paint.
    EXPECT_EQ(fx.TakeLog().size(), 2u);
    (void)board;
}

} // namespace
