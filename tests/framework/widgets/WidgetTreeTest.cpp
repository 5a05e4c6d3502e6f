/*
 * Drives ProbeWidget trees through WidgetFixture and checks several behaviours. It tests which
 * widgets get marked dirty, how frame walks survive changes made while they run, and how
 * reparenting, stacking order, colour tables, digit counting and Layout behave. Dirty marks and
 * tick order are read back as name lists from the fixture. Several tests change a widget's size or
 * flags between steps to show the exact condition that switches a case.
 */
#include <gtest/gtest.h>

#include "tests/framework/widgets/ProbeWidget.h"

namespace {

using namespace Vexa;
using Names = std::vector<std::string>;

TEST(WidgetDirtyTest, MarkingSpreadsUpwardsToOverlappingTopLevelWidgets) {
    WidgetFixture fx;
    ProbeWidget* low = fx.Add("low", 0, 0, 100, 100);
    ProbeWidget* high = fx.Add("high", 50, 50, 100, 100);
    // Sharing only the x = 100 edge does not count as overlap, so this widget is never marked.
    ProbeWidget* touching = fx.Add("touching", 100, 0, 50, 50);  // shares an edge with low only
    fx.Add("apart", 500, 500, 10, 10);

    fx.ClearDirty();
    // Invalidating spreads to widgets stacked above that overlap the invalid area, not to widgets
    // below.
    low->Invalidate();
    EXPECT_EQ(fx.Dirty(), (Names{"low", "high"}));
    EXPECT_TRUE(fx.mManager.mDirty);

    fx.ClearDirty();
    high->Invalidate();
    EXPECT_EQ(fx.Dirty(), (Names{"high"}));

    fx.ClearDirty();
    // With alpha set, the widget no longer hides what is beneath it, so the overlapping widget
    // below is marked too.
    high->mHasAlpha = true;  // shows what lies below
    high->Invalidate();
    EXPECT_EQ(fx.Dirty(), (Names{"low", "high"}));
    (void)touching;
}

TEST(WidgetDirtyTest, FullMarkingRedrawsBelowDownToAnOpaqueCover) {
    WidgetFixture fx;
    ProbeWidget* low = fx.Add("low", 0, 0, 300, 300);
    ProbeWidget* cover = fx.Add("cover", 40, 40, 200, 200);
    ProbeWidget* top = fx.Add("top", 50, 50, 100, 100);

    fx.ClearDirty();
    // A full invalidation also redraws the widgets beneath it. The downward walk stops at cover,
    // which is opaque and spans 40 to 240, wholly containing top at 50 to 150.
    top->InvalidateFull();
    EXPECT_EQ(fx.Dirty(), (Names{"cover", "top"}));

    fx.ClearDirty();
    cover->mHasTransparencies = true;
    top->InvalidateFull();
    EXPECT_EQ(fx.Dirty(), (Names{"low", "cover", "top"}));

    fx.ClearDirty();
    cover->mHasTransparencies = false;
    // With width 100 cover now ends at 140, short of top's right edge at 150. It therefore no
    // longer stops the walk down to low.
    cover->mWidth = 100;  // no longer covers top's bottom right corner
    top->InvalidateFull();
    EXPECT_EQ(fx.Dirty(), (Names{"low", "cover", "top"}));
    (void)low;
}

TEST(WidgetDirtyTest, ChildMarksStopAtTheirTopLevelWidget) {
    WidgetFixture fx;
    ProbeWidget* panel = fx.Add("panel", 0, 0, 100, 100);
    ProbeWidget* child = fx.Add("child", 5, 5, 10, 10, panel);
    ProbeWidget* above = fx.Add("above", 90, 90, 50, 50);
    fx.ClearDirty();
    // The mark is raised to the top-level ancestor panel, whose area also overlaps above at 90 to
    // 100.
    child->Invalidate();
    EXPECT_EQ(fx.Dirty(), (Names{"panel", "child", "above"}));
    (void)above;
}

TEST(WidgetTraversalTest, RemovalAndAdditionDuringATickKeepTheWalkIntact) {
    WidgetFixture fx;
    ProbeWidget* a = fx.Add("a", 0, 0, 10, 10);
    ProbeWidget* b = fx.Add("b", 0, 0, 10, 10);
    fx.Add("c", 0, 0, 10, 10);
    a->mOnTick = [&] {
        fx.mManager.RemoveChild(b);
        fx.Add("late", 0, 0, 10, 10);
        a->mOnTick = nullptr;
    };
    // b is removed before the walk reaches it, so it is skipped. late is appended during the walk
    // and still ticks in the same frame.
    fx.mManager.UpdateFrame();
    EXPECT_EQ(fx.TakeLog(), (Names{"a tick", "c tick", "late tick"}));

    // The widget being ticked removes itself.
    ProbeWidget* c = fx.mWidgets[2].get();
    c->mOnTick = [&] {
        fx.mManager.RemoveChild(c);
        c->mOnTick = nullptr;
    };
    // c is still logged in the frame where it removes itself. The next frame no longer reaches it.
    fx.mManager.UpdateFrame();
    EXPECT_EQ(fx.TakeLog(), (Names{"a tick", "c tick", "late tick"}));
    fx.mManager.UpdateFrame();
    EXPECT_EQ(fx.TakeLog(), (Names{"a tick", "late tick"}));
}

TEST(WidgetTraversalTest, ATraversalInsideAnotherLeavesTheOuterWalkIntact) {
    WidgetFixture fx;
    ProbeWidget* a = fx.Add("a", 0, 0, 10, 10);
    ProbeWidget* b = fx.Add("b", 0, 0, 10, 10);
    fx.Add("c", 0, 0, 10, 10);
    // a's update runs a nested frame (as a modal loop would) that removes b on the way.
    a->mOnTick = [&] {
        a->mOnTick = nullptr;
        b->mOnTick = [&] { fx.mManager.RemoveChild(b); };
        fx.mManager.UpdateFrameFraction(1.0);
        fx.mManager.UpdateFrame();
    };
    fx.mManager.UpdateFrame();
    // The expected log holds c once. The outer walk resumes without ticking c again and without
    // touching the removed b.
    EXPECT_EQ(fx.TakeLog(), (Names{"a tick", "a tick", "b tick", "c tick"}));
    EXPECT_FALSE(fx.mManager.HasChild(b));
}

TEST(WidgetTraversalTest, NestedWidgetsTickOncePerUpdateAndOnlyWithTheUpdateFlag) {
    WidgetFixture fx;
    ProbeWidget* panel = fx.Add("panel", 0, 0, 100, 100);
    fx.Add("child", 0, 0, 10, 10, panel);
    fx.mManager.UpdateFrame();
    EXPECT_EQ(fx.TakeLog(), (Names{"panel tick", "child tick"}));
    // Removing the update flag from panel also stops its child from ticking.
    panel->mRemoveFlags = WIDGETFLAGS_UPDATE;
    fx.mManager.UpdateFrame();
    EXPECT_TRUE(fx.TakeLog().empty());
    panel->mRemoveFlags = 0;
    panel->mAddFlags = WIDGETFLAGS_MARK_DIRTY;
    fx.ClearDirty();
    // An added mark-dirty flag makes the frame report that it changed something. Both panel and
    // child are marked.
    EXPECT_TRUE(fx.mManager.UpdateFrame());
    EXPECT_EQ(fx.Dirty(), (Names{"panel", "child"}));  // the masks hold for the whole subtree
}

TEST(WidgetTreeTest, AddingTwiceAndRemovingAStrangerAreIgnored) {
    WidgetFixture fx;
    ProbeWidget* a = fx.Add("a", 0, 0, 10, 10);
    // a already belongs to the manager, so adding it again leaves one child.
    fx.mManager.AddChild(a);
    EXPECT_EQ(fx.mManager.mChildren.size(), 1u);
    ProbeWidget loose(nullptr, "loose");
    fx.mManager.RemoveChild(&loose);
    EXPECT_EQ(fx.mManager.mChildren.size(), 1u);

    // Moving a widget under another parent takes it out of the first.
    ProbeWidget* panel = fx.Add("panel", 0, 0, 100, 100);
    panel->AddChild(a);
    EXPECT_FALSE(fx.mManager.HasChild(a));
    EXPECT_EQ(a->mParent, panel);
    EXPECT_EQ(a->mWidgetManager, &fx.mManager);
}

TEST(WidgetTreeTest, PlaceAboveReordersAndTellsTheWidget) {
    WidgetFixture fx;
    ProbeWidget* a = fx.Add("a", 0, 0, 10, 10);
    ProbeWidget* b = fx.Add("b", 0, 0, 10, 10);
    ProbeWidget* c = fx.Add("c", 0, 0, 10, 10);
    // a moves to sit directly above b. The list runs from bottom to top, so passing nullptr puts b
    // at the end, topmost.
    fx.mManager.PlaceAbove(a, b);
    EXPECT_EQ(std::vector<Widget*>(fx.mManager.mChildren.begin(), fx.mManager.mChildren.end()),
              (std::vector<Widget*>{b, a, c}));
    fx.mManager.PlaceAbove(b, nullptr);
    EXPECT_EQ(fx.mManager.mChildren.back(), b);
    (void)c;
}

TEST(WidgetTreeTest, ColoursGrowOnDemandAndReadBlackBeyondTheEnd) {
    ProbeWidget w(nullptr, "w");
    // Setting index 2 pads indexes 0 and 1 with black. Reads past the end return black, or the
    // given fallback.
    w.SetColor(2, Color(1, 2, 3, 4));
    ASSERT_EQ(w.mColors.size(), 3u);
    EXPECT_EQ(w.GetColor(0), Color::Black());
    EXPECT_EQ(w.GetColor(2), Color(1, 2, 3, 4));
    EXPECT_EQ(w.GetColor(9), Color::Black());
    EXPECT_EQ(w.GetColorOr(9, Color::White()), Color::White());
    const int rgb[2][3] = {{10, 20, 30}, {40, 50, 60}};
    // The table is replaced by the two rows, each with alpha 255.
    w.SetColorsRgb(rgb, 2);
    EXPECT_EQ(w.mColors.size(), 2u);
    EXPECT_EQ(w.GetColor(1), Color(40, 50, 60, 255));
}

TEST(WidgetTreeTest, CountDigits) {
    ProbeWidget w(nullptr, "w");
    // The sign is not counted, and the most negative int still gives 10 digits.
    for (auto [n, digits] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {99999, 5}, {-250, 3},
                                                              {2147483647, 10}, {-2147483647 - 1, 10}})
        EXPECT_EQ(w.CountDigits(n), digits) << n;
}

TEST(WidgetLayoutTest, FlagsApplyInBitOrder) {
    struct Case { int flags, left, top, width, height; Rect expected; };
    // relative spans x 100 to 300 and y 50 to 130, and w starts at 1,2 with size 30 by 40. Below
    // gives y = 130 + 4. Left gives x = 100 - 30 - 5 = 65. GrowToRight gives width = 300 - 120 -
    // 10 = 170. HCenter gives x = 100 + (200 - 30) / 2 = 185. Bits 4 and 8 leave the bounds
    // unchanged.
    const Case cases[] = {
        {LAY_SetLeft | LAY_SetTop | LAY_SetWidth | LAY_SetHeight, 5, 6, 7, 8, {5, 6, 7, 8}},
        {LAY_SetWidthFromRelative | LAY_SetHeightFromRelative, 0, 0, 10, -10, {1, 2, 210, 70}},
        {LAY_Below | LAY_SameLeft, 0, 4, 0, 0, {100, 134, 30, 40}},
        {LAY_Above | LAY_SameLeft, 0, -2, 0, 0, {100, 8, 30, 40}},
        {LAY_Right | LAY_SameTop, 3, 0, 0, 0, {303, 50, 30, 40}},
        {LAY_Left | LAY_SameBottom, -5, 0, 0, 0, {65, 90, 30, 40}},
        {LAY_SameRight, 0, 0, 0, 0, {270, 2, 30, 40}},
        {LAY_SetLeft | LAY_GrowToRight, 120, 0, -10, 0, {120, 2, 170, 40}},
        {LAY_SetLeft | LAY_GrowToLeft, 20, 0, 0, 0, {20, 2, 80, 40}},
        {LAY_SetTop | LAY_GrowToTop, 0, 10, 0, 0, {1, 10, 30, 40}},
        {LAY_SetTop | LAY_GrowToBottom, 0, 60, 0, 0, {1, 60, 30, 70}},
        {LAY_HCenter | LAY_VCenter, 0, 0, 0, 0, {185, 70, 30, 40}},
        {LAY_SetWidth | LAY_HCenter, 0, 0, 100, 0, {150, 2, 100, 40}},  // the width is set before centring
        {4 | 8, 9, 9, 9, 9, {1, 2, 30, 40}},
    };
    for (const Case& c : cases) {
        ProbeWidget relative(nullptr, "relative", 100, 50, 200, 80);
        ProbeWidget w(nullptr, "w", 1, 2, 30, 40);
        w.Layout(c.flags, &relative, c.left, c.top, c.width, c.height);
        EXPECT_EQ(w.GetBounds(), c.expected) << "flags " << c.flags;
    }
}

TEST(WidgetLayoutTest, TheParentCountsAsTheOrigin) {
    ProbeWidget parent(nullptr, "parent", 100, 50, 200, 80);
    ProbeWidget child(nullptr, "child", 0, 0, 30, 40);
    parent.AddChild(&child);
    // With the parent as the relative widget, its origin counts as 0,0. SameRight gives x = 200 -
    // 30 = 170 and SameBottom gives y = 80 - 40 = 40.
    child.Layout(LAY_SameRight | LAY_SameBottom, &parent, 0, 0, 0, 0);
    EXPECT_EQ(child.GetBounds(), Rect(170, 40, 30, 40));
    parent.RemoveChild(&child);
}

} // namespace
