/*
 * Checks how the widget manager routes pointer, keyboard and focus input through a tree of probe
 * widgets, and how modals, popups and removal change that routing. Each test builds its tree with
 * WidgetFixture, drives the manager's Handle methods, and compares the probes' "<name> <event>"
 * log, so both the recipient and the order of events are checked. Pointer coordinates reach each
 * widget in its own local space, and the button codes passed to the manager are decoded into a
 * button number and a click count. Several tests also read manager fields directly, such as the
 * held widget, the pressed buttons, the focus and the modal stack.
 */
#include <gtest/gtest.h>

#include "tests/framework/widgets/ProbeWidget.h"

namespace {

using namespace Vexa;
using Names = std::vector<std::string>;

TEST(WidgetPointerTest, ClickCodesDecodeIntoButtonAndClicks) {
    struct Case { int code, button, clicks; };
    // Codes 1 and 2 are one and two clicks of button 0, -1 and -2 the same for button 1, and 3 a
    // single click of button 2.
    for (const Case& c : {Case{1, 0, 1}, Case{2, 0, 2}, Case{-1, 1, 1}, Case{-2, 1, 2}, Case{3, 2, 1}}) {
        // Starting at -9 shows that DecodeClickCode writes both outputs.
        int button = -9, clicks = -9;
        DecodeClickCode(c.code, button, clicks);
        EXPECT_EQ(button, c.button) << c.code;
        EXPECT_EQ(clicks, c.clicks) << c.code;
    }
}

TEST(WidgetPointerTest, MovesEnterLeaveAndReportLocalCoordinates) {
    WidgetFixture fx;
    ProbeWidget* panel = fx.Add("panel", 100, 100, 200, 200);
    fx.Add("inner", 10, 20, 50, 50, panel);
    // 115,125 lies in inner, at panel 100,100 plus inner 10,20, so inner gets local 5,5 and the
    // panel behind it gets no enter.
    fx.mManager.HandlePointerMove(115, 125);
    fx.mManager.HandlePointerMove(115, 125);  // no change, no event
    // 200,200 is outside inner but inside the panel, so inner leaves before the panel enters, at
    // local 100,100.
    fx.mManager.HandlePointerMove(200, 200);
    // The exit makes the panel leave and clears mMouseIn.
    fx.mManager.HandlePointerExit();
    EXPECT_EQ(fx.TakeLog(), (Names{"inner enter", "inner move 5,5", "inner leave", "panel enter", "panel move 100,100",
                                   "panel leave"}));
    EXPECT_FALSE(fx.mManager.mMouseIn);
}

TEST(WidgetPointerTest, TheTreeChangingUnderAStillMouseMovesTheOverWidget) {
    WidgetFixture fx;
    ProbeWidget* board = fx.Add("board", 0, 0, 800, 600);
    fx.mManager.HandlePointerMove(50, 50);
    // Adding the button under the pointer at 50,50 moves the hover to it, at local 10,10. Hiding
    // it or moving it away gives the hover back to the board, and showing it takes the hover
    // again. Moving the disabled button back makes the board leave with nothing entered, and
    // enabling the button then enters it.
    ProbeWidget* button = fx.Add("button", 40, 40, 20, 20);
    button->SetVisible(false);
    button->SetVisible(true);
    button->MoveTo(100, 100);
    button->SetDisabled(true);
    button->MoveTo(40, 40);
    button->SetDisabled(false);
    EXPECT_EQ(fx.TakeLog(), (Names{"board enter", "board move 50,50", "board leave", "button enter", "button move 10,10",
                                   "button leave", "board enter", "board move 50,50", "board leave", "button enter",
                                   "button move 10,10", "button leave", "board enter", "board move 50,50",
                                   "board leave", "button enter", "button move 10,10"}));
    (void)board;
}

TEST(WidgetPointerTest, HitSearchHonoursInsetsTransparencyAndDisabledWidgets) {
    WidgetFixture fx;
    ProbeWidget* low = fx.Add("low", 0, 0, 100, 100);
    ProbeWidget* top = fx.Add("top", 0, 0, 100, 100);
    // The inset moves top's hit area 10 pixels right, so 5,5 falls through to low.
    top->mInsetLeft = 10;
    EXPECT_EQ(fx.mManager.FindWidgetAt(5, 5), low);  // left of the inset rectangle
    EXPECT_EQ(fx.mManager.FindWidgetAt(50, 50), top);
    top->mHole = true;  // see-through at its own 0, 0 ...
    top->mInsetLeft = 0;
    EXPECT_EQ(fx.mManager.FindWidgetAt(0, 0), nullptr);  // ... yet it blocks the mouse there
    // Only once top stops blocking does its see-through point fall through to low.
    top->mBlocksMouse = false;
    EXPECT_EQ(fx.mManager.FindWidgetAt(0, 0), low);
    // A disabled widget under the point gives nullptr.
    low->SetDisabled(true);
    EXPECT_EQ(fx.mManager.FindWidgetAt(50, 50), nullptr);
}

TEST(WidgetPointerTest, TheHolderKeepsTheMouseUntilItsLastButtonIsReleased) {
    WidgetFixture fx;
    ProbeWidget* w = fx.Add("w", 100, 100, 50, 50);
    ProbeWidget* other = fx.Add("other", 300, 300, 50, 50);
    fx.mManager.HandlePointerMove(110, 110);
    // Codes 1 and -1 press buttons 0 and 1. Releasing button 0 leaves button 1 held, so w stays
    // the holder even though mIsDown is already false.
    fx.mManager.HandlePointerDown(110, 110, 1);
    fx.mManager.HandlePointerDown(110, 110, -1);
    fx.mManager.HandlePointerUp(110, 110, 1);
    EXPECT_EQ(fx.mManager.mLastDownWidget, w);
    EXPECT_TRUE(w->mIsDown == false);
    fx.TakeLog();

    // Still held by the right button: moving over another widget drags the holder.
    fx.mManager.HandlePointerMove(310, 320);
    // The left press goes to the holder w in w's local coordinates, 210,220, not to other beneath
    // the pointer.
    fx.mManager.HandlePointerDown(310, 320, 1);
    EXPECT_EQ(fx.mManager.mLastDownWidget, w);
    fx.mManager.HandlePointerUp(310, 320, -1);
    EXPECT_EQ(fx.mManager.mLastDownWidget, w);  // the left button went down on it again
    fx.mManager.HandlePointerUp(310, 320, 1);
    // With the last button released, no widget holds the mouse.
    EXPECT_EQ(fx.mManager.mLastDownWidget, nullptr);
    // The press updates the mouse position, so the widget under it is entered, but the holder gets the press.
    EXPECT_EQ(fx.TakeLog(), (Names{"w drag 210,220", "w leave", "other enter", "other move 10,20",
                                   "w down 210,220 b0 c1", "w up 210,220 b1 c1", "w up 210,220 b0 c1"}));
    (void)other;
}

TEST(WidgetPointerTest, ReleasingHeldButtonsSendsEachUpInTurn) {
    WidgetFixture fx;
    ProbeWidget* w = fx.Add("w", 0, 0, 50, 50);
    // Codes 3, -1 and 1 hold buttons 2, 1 and 0. ReleaseHeldButtons sends an up for each one,
    // lowest button first, at the last press position, then clears the holder and mDownButtons.
    fx.mManager.HandlePointerDown(5, 6, 3);
    fx.mManager.HandlePointerDown(5, 6, -1);
    fx.mManager.HandlePointerDown(5, 6, 1);
    fx.TakeLog();
    fx.mManager.ReleaseHeldButtons();
    EXPECT_EQ(fx.TakeLog(), (Names{"w up 5,6 b0 c1", "w up 5,6 b1 c1", "w up 5,6 b2 c1"}));
    EXPECT_EQ(fx.mManager.mLastDownWidget, nullptr);
    EXPECT_EQ(fx.mManager.mDownButtons, 0);
    EXPECT_FALSE(w->mIsDown);
}

TEST(WidgetPointerTest, APressOnNothingLeavesNoButtonHeld) {
    WidgetFixture fx;
    ProbeWidget* w = fx.Add("w", 100, 100, 50, 50);
    fx.mManager.HandlePointerDown(5, 5, 1);  // on no widget; released outside the window
    fx.mManager.HandlePointerDown(110, 110, -1);
    // The press on nothing was never counted, so releasing button 1 leaves no button recorded and
    // no holder.
    fx.mManager.HandlePointerUp(110, 110, -1);
    EXPECT_EQ(fx.mManager.mLastDownWidget, nullptr);
    EXPECT_EQ(fx.mManager.mDownButtons, 0);
    (void)w;
}

TEST(WidgetPointerTest, AClickOutsideThePopupRemovesItBeforeTheClickArrives) {
    WidgetFixture fx;
    ProbeWidget* board = fx.Add("board", 0, 0, 800, 600);
    ProbeWidget* popup = fx.Add("popup", 10, 10, 50, 50);
    fx.mManager.SetPopupWidget(popup);
    // A click inside the popup leaves it attached.
    fx.mManager.HandlePointerDown(20, 20, 1);
    fx.mManager.HandlePointerUp(20, 20, 1);
    EXPECT_TRUE(fx.mManager.HasChild(popup));
    fx.TakeLog();
    fx.mManager.HandlePointerDown(30, 30, -1);  // still inside
    EXPECT_TRUE(fx.mManager.HasChild(popup));
    fx.mManager.HandlePointerUp(30, 30, -1);
    // A press outside removes the popup and clears mPopupWidget before the press is dispatched, so
    // the press lands on the board, the last logged event.
    fx.mManager.HandlePointerDown(200, 200, 1);
    EXPECT_FALSE(fx.mManager.HasChild(popup));
    EXPECT_EQ(fx.mManager.mPopupWidget, nullptr);
    EXPECT_EQ(fx.mManager.mChildren.size(), 1u);
    EXPECT_EQ(fx.TakeLog().back(), "board down 200,200 b0 c1");
    (void)board;
}

TEST(WidgetFocusTest, PressGivesFocusAndTabFollowsTheLinks) {
    WidgetFixture fx;
    ProbeWidget* a = fx.Add("a", 0, 0, 10, 10);
    ProbeWidget* b = fx.Add("b", 20, 0, 10, 10);
    ProbeWidget* c = fx.Add("c", 40, 0, 10, 10);
    // Only a wants focus from a press. The tab links run one way: b and a have no mTabPrev.
    a->mWantsFocus = true;
    a->mTabNext = b;
    b->mTabNext = c;
    c->mTabPrev = b;
    fx.mManager.HandlePointerDown(5, 5, 1);
    fx.mManager.HandlePointerUp(5, 5, 1);
    EXPECT_EQ(fx.mManager.mFocusWidget, a);
    // Key 9 moves along mTabNext, a to b, then on the second press b to c.
    fx.mManager.HandleKeyDown(9);
    fx.mManager.HandleKeyUp(9);
    fx.mManager.HandleKeyDown(9);
    EXPECT_EQ(fx.mManager.mFocusWidget, c);
    EXPECT_TRUE(c->mHasFocus);
    EXPECT_FALSE(a->mHasFocus);
    // With key 16 held and never released, key 9 follows mTabPrev from c to b.
    fx.mManager.HandleKeyDown(16);
    fx.mManager.HandleKeyDown(9);
    EXPECT_EQ(fx.mManager.mFocusWidget, b);
    fx.mManager.HandleKeyDown(9);  // b has no previous link
    EXPECT_EQ(fx.mManager.mFocusWidget, b);
}

TEST(WidgetFocusTest, KeysAndCharactersGoToTheFocusAndCtrlTabToItsReceiver) {
    WidgetFixture fx;
    ProbeWidget* f = fx.Add("f", 0, 0, 10, 10);
    ProbeWidget* r = fx.Add("r", 20, 0, 10, 10);
    fx.mManager.SetFocusWidget(f);
    fx.mManager.SetCtrlTabReceiver(r);
    fx.TakeLog();
    // The focus f gets keys, characters and the wheel. Character 9 typed while key 17 is held goes
    // to the ctrl-tab receiver r instead, and the key-up for 9 reaches no widget.
    fx.mManager.HandleKeyDown(65);
    fx.mManager.HandleChar('a');
    fx.mManager.HandleWheel(1);
    fx.mManager.HandleKeyDown(17);
    fx.mManager.HandleChar(9);
    fx.mManager.HandleKeyUp(9);
    fx.mManager.HandleKeyDown(300);  // outside the table: delivered, not recorded
    EXPECT_EQ(fx.TakeLog(), (Names{"f keydown 65", "f char 97", "f wheel 1", "f keydown 17", "r char 9",
                                   "f keydown 300"}));
    // mKeyDown is indexed by key code.
    EXPECT_TRUE(fx.mManager.mKeyDown[65]);

    // Losing the window's focus releases every key still down, except Tab under Ctrl.
    fx.mManager.mKeyDown[9] = true;
    // Held keys are released in ascending order, 17 then 65, before the focus loss is sent; 9 is
    // skipped.
    fx.mManager.HandleFocusLost();
    EXPECT_EQ(fx.TakeLog(), (Names{"f keyup 17", "f keyup 65", "f focus-"}));
    // A second loss does nothing: the keys are already up and the focus was already taken away.
    fx.mManager.HandleFocusLost();
    EXPECT_TRUE(fx.TakeLog().empty());
    // Regaining window focus returns it to the same widget.
    fx.mManager.HandleFocusGained();
    EXPECT_EQ(fx.TakeLog(), (Names{"f focus+"}));
    // After the window focus round trip, every key in mKeyDown reads as up, 9 included.
    for (bool down : fx.mManager.mKeyDown) EXPECT_FALSE(down);
}

TEST(WidgetFocusTest, FocusGoesOnlyToWidgetsOfThisManager) {
    WidgetFixture fx;
    ProbeWidget* a = fx.Add("a", 0, 0, 10, 10);
    ProbeWidget stranger(nullptr, "stranger");
    fx.mManager.SetFocusWidget(a);
    // A widget never added to this manager is refused, and the call still drops the current focus,
    // leaving none.
    fx.mManager.SetFocusWidget(&stranger);
    EXPECT_EQ(fx.mManager.mFocusWidget, nullptr);
    EXPECT_FALSE(a->mHasFocus);
}

TEST(WidgetModalTest, AModalTakesMouseAndFocusFromBelowAndGivesThemBack) {
    WidgetFixture fx;
    ProbeWidget* board = fx.Add("board", 0, 0, 800, 600);
    board->mWantsFocus = true;
    fx.mManager.SetFocusWidget(board);
    fx.mManager.HandlePointerMove(50, 50);
    ProbeWidget* dialog = fx.Add("dialog", 100, 100, 300, 250);
    fx.TakeLog();

    // Pushing the modal makes the hovered board leave and lose focus.
    fx.mManager.PushModal(dialog);
    EXPECT_EQ(fx.TakeLog(), (Names{"board leave", "board focus-"}));
    // The press and the key below the modal reach no widget.
    fx.mManager.HandlePointerDown(50, 50, 1);
    fx.mManager.HandlePointerUp(50, 50, 1);
    fx.mManager.HandleKeyDown(65);
    EXPECT_TRUE(fx.TakeLog().empty());
    // Inside the dialog the press first updates the pointer, so the dialog is entered before it
    // gets the press at local 50,50.
    fx.mManager.HandlePointerDown(150, 150, 1);
    fx.mManager.HandlePointerUp(150, 150, 1);
    EXPECT_EQ(fx.TakeLog(), (Names{"dialog enter", "dialog move 50,50", "dialog down 50,50 b0 c1",
                                   "dialog up 50,50 b0 c1"}));

    EXPECT_TRUE(fx.mManager.PopModal(board));  // not on top: nothing happens
    EXPECT_EQ(fx.mManager.mBaseModalWidget, dialog);
    // Popping the top modal clears the base modal and gives focus back to the board.
    EXPECT_TRUE(fx.mManager.PopModal(dialog));
    EXPECT_EQ(fx.mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(fx.mManager.mFocusWidget, board);
    fx.mManager.RemoveChild(dialog);
    fx.TakeLog();
    // With the dialog gone, the press at 50,50 enters the board and reaches it.
    fx.mManager.HandlePointerDown(50, 50, 1);
    EXPECT_EQ(fx.TakeLog(), (Names{"board enter", "board move 50,50", "board down 50,50 b0 c1"}));
    EXPECT_FALSE(fx.mManager.PopModal(dialog));  // nothing left to pop
}

TEST(WidgetModalTest, PoppingPastARemovedModalRestoresTheOneBelowIt) {
    WidgetFixture fx;
    ProbeWidget* board = fx.Add("board", 0, 0, 800, 600);
    ProbeWidget* first = fx.Add("first", 100, 100, 100, 100);
    fx.mManager.PushModal(first);
    ProbeWidget* second = fx.Add("second", 300, 300, 100, 100);
    fx.mManager.PushModal(second);
    fx.mManager.RemoveChild(first);  // the saved base modal of the top record goes
    // Popping second also passes the removed first, so no base modal remains and the stack is
    // empty.
    EXPECT_TRUE(fx.mManager.PopModal(second));
    EXPECT_EQ(fx.mManager.mBaseModalWidget, nullptr);
    EXPECT_TRUE(fx.mManager.mModalStack.empty());
    (void)board;
}

TEST(WidgetDetachTest, RemovingAWidgetDropsEveryReferenceToItAndItsChildren) {
    WidgetFixture fx;
    ProbeWidget* panel = fx.Add("panel", 0, 0, 100, 100);
    ProbeWidget* inner = fx.Add("inner", 0, 0, 50, 50, panel);
    inner->mWantsFocus = true;
    // The press at 10,10 lands on inner, which becomes the holder and, since it wants focus, the
    // focus.
    fx.mManager.HandlePointerDown(10, 10, 1);
    fx.mManager.SetPopupWidget(panel);
    ASSERT_EQ(fx.mManager.mLastDownWidget, inner);
    ASSERT_EQ(fx.mManager.mFocusWidget, inner);
    fx.TakeLog();
    // Removing the panel also detaches its child inner: inner leaves, gets an up for its held
    // button, then loses focus. Every manager reference to inner is cleared, as is inner's
    // mWidgetManager.
    fx.mManager.RemoveChild(panel);
    EXPECT_EQ(fx.mManager.mOverWidget, nullptr);
    EXPECT_EQ(fx.mManager.mLastDownWidget, nullptr);
    EXPECT_EQ(fx.mManager.mFocusWidget, nullptr);
    EXPECT_EQ(fx.mManager.mPopupWidget, nullptr);
    EXPECT_EQ(inner->mWidgetManager, nullptr);
    EXPECT_EQ(fx.TakeLog(), (Names{"inner leave", "inner up 10,10 b0 c1", "inner focus-"}));
}

} // namespace
