/*
 * Tests the single-line edit widget and the list widget by calling their input methods directly,
 * with no manager. Each edit case starts a fresh widget from the given text, optionally all
 * selected, feeds a mix of characters and negative key codes, then checks the resulting text and
 * caret index. A shared Listener turns edit and list callbacks into strings, so a test compares
 * the exact sequence of events. The list test sizes a widget so fewer than its forty lines fit,
 * then checks selection clamping, scrolling, hit testing and clearing.
 */
#include <gtest/gtest.h>

#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ListWidget.h"

namespace {

using namespace Vexa;

// Negative so Feed can tell a key press from a typed character; Feed negates them back, so Left
// reaches KeyPressed as 37.
enum : int { Left = -37, Right = -39, Home = -36, End = -35, Del = -46 };

// Characters as typed; negative numbers are key presses.
void Feed(EditWidget& edit, const std::vector<int>& input) {
    for (int in : input) {
        if (in < 0) edit.KeyPressed(-in);
        else edit.CharTyped(in);
    }
}

TEST(EditWidgetTest, TypingEditsAtTheCaret) {
    // The fifth case shows SetText leaves the caret at the end: two backspaces remove "30", End
    // then Left put the caret at 1, and '5' lands there, giving "15:" with the caret at 2.
    struct Case {
        const char* start;
        bool selected;
        std::vector<int> input;
        const char* text;
        size_t caret;
    } cases[] = {
        {"", false, {'1', ':', '3', '0'}, "1:30", 4},
        {"1:30", true, {'2'}, "2", 1},                         // a selection is replaced
        {"1:30", true, {Left, '0'}, "1:300", 4},               // moving drops the selection
        {"1:30", false, {Home, Del, '2'}, "2:30", 1},
        {"1:30", false, {'\b', '\b', End, Left, '5'}, "15:", 2},
        {"ab", false, {Home, '\b', Left, Right, Right, Right}, "ab", 2},  // caret stays in the text
        {"ab", false, {7, 200, '\t'}, "ab", 2},                // no control or 8-bit characters
    };
    for (const Case& c : cases) {
        // A fresh widget for each case, with id 1 and no listener.
        EditWidget edit(1, nullptr);
        edit.SetText(c.start, c.selected);
        Feed(edit, c.input);
        EXPECT_EQ(edit.GetText(), c.text) << c.start;
        EXPECT_EQ(edit.mCaret, c.caret) << c.start;
    }
    EditWidget limited(1, nullptr);
    // With a limit of 3 the fourth character is dropped, not swapped for an earlier one.
    limited.mMaxLength = 3;
    Feed(limited, {'1', '2', '3', '4'});
    EXPECT_EQ(limited.GetText(), "123");
}

// Records each edit and list callback as "<event> <id>" or "<event> <id> <index>", so the widget
// id given at construction is checked as well.
struct Listener : EditListener, ListListener {
    void OnEditEntered(int id) override { mEvents.push_back("enter " + std::to_string(id)); }
    void OnListSelected(int id, int index) override { mEvents.push_back("select " + std::to_string(id) + " " + std::to_string(index)); }
    void OnListDoubleClicked(int id, int index) override { mEvents.push_back("double " + std::to_string(id) + " " + std::to_string(index)); }
    std::vector<std::string> mEvents;
};

TEST(EditWidgetTest, EnterTellsTheListener) {
    Listener listener;
    EditWidget edit(7, &listener);
    // A typed '\r' fires OnEditEntered with the id 7 passed to the constructor.
    Feed(edit, {'a', '\r'});
    EXPECT_EQ(listener.mEvents, (std::vector<std::string>{"enter 7"}));
}

TEST(ListWidgetTest, SelectionStaysInTheListAndInView) {
    Listener listener;
    ListWidget list(3, &listener);
    // 100 pixels high, so fewer than the forty lines fit; the ASSERT below relies on this.
    list.SetBounds(0, 0, 200, 100);
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back("line " + std::to_string(i));
    list.SetLines(lines);
    const int shown = list.VisibleLines();
    ASSERT_LT(shown, 40);
    list.KeyPressed(38);  // up at the top stays at 0
    EXPECT_EQ(list.GetSelected(), 0);
    list.KeyPressed(35);  // end
    EXPECT_EQ(list.GetSelected(), 39);
    // End scrolls just far enough to bring the last line to the bottom, so the top line is 40
    // minus the number shown.
    EXPECT_EQ(list.mTopLine, 40 - shown);
    // A negative delta scrolls toward the end; -100 would pass it, but the top line stops at 40 -
    // shown.
    list.WheelTurned(-100);  // far past the end: clamped
    EXPECT_EQ(list.mTopLine, 40 - shown);
    list.WheelTurned(100);
    EXPECT_EQ(list.mTopLine, 0);
    // The lowest point that hits a line hits the last one shown.
    int y = list.mHeight;
    while (y > 0 && list.IndexAt(y) < 0) --y;
    EXPECT_EQ(list.IndexAt(y), shown - 1);
    list.CharTyped('\r');
    EXPECT_EQ(listener.mEvents, (std::vector<std::string>{"double 3 39"}));
    // With no lines the selection drops to -1 and no point hits a line.
    list.SetLines({});
    EXPECT_EQ(list.GetSelected(), -1);
    EXPECT_EQ(list.IndexAt(10), -1);
}

} // namespace
