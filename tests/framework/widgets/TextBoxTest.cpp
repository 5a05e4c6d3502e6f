#include <gtest/gtest.h>

#include "framework/widgets/TextBox.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/RecordingFont.h"

namespace {

using namespace Vexa;

enum : int { PgUp = -33, PgDn = -34, End = -35, Home = -36, Left = -37, Up = -38, Right = -39, Down = -40, Del = -46 };

// A box ten characters of the recording font wide (6 pixels each, 3 pixels of padding a side) and
// three rows of 14 pixels high.
struct Box {
    explicit Box(bool readOnly = false, bool scrollBar = false) {
        RecordingFont font;
        box.SetFont(&font);
        box.mReadOnly = readOnly;
        box.mScrollBar = scrollBar;
        box.SetBounds(0, 0, 66 + (scrollBar ? 12 : 0), 3 * 14 + 6);
    }
    // Characters as typed; negative numbers are key presses.
    void Feed(const std::vector<int>& input) {
        for (int in : input) {
            if (in < 0) box.KeyPressed(-in);
            else box.CharTyped(in);
        }
    }
    std::vector<std::string> RowTexts() {
        std::vector<std::string> rows;
        for (const TextBox::Row& r : box.Rows()) rows.push_back(box.mText.substr(r.mStart, r.mLength));
        return rows;
    }
    TextBox box;
};

TEST(TextBoxTest, TextWrapsAtSpacesToTheWidth) {
    using Rows = std::vector<std::string>;
    struct Case {
        const char* text;
        Rows rows;
    } cases[] = {
        {"", {""}},
        {"short", {"short"}},
        {"exactly 10", {"exactly 10"}},
        {"one two three four", {"one two ", "three four"}},
        {"abcdefghijklmnopqrstuvwxy", {"abcdefghij", "klmnopqrst", "uvwxy"}},  // a word wider than the box
        {"a\r\n\r\nb\n", {"a", "", "b", ""}},                                    // line ends kept, "\r" dropped
    };
    for (const Case& c : cases) {
        Box b;
        b.box.SetText(c.text);
        EXPECT_EQ(b.RowTexts(), c.rows) << c.text;
    }
    Box narrow(false, true);  // the scroll bar takes its width from the text
    narrow.box.SetBounds(0, 0, 60, 48);
    narrow.box.SetText("one two three");
    EXPECT_EQ(narrow.RowTexts(), (Rows{"one ", "two ", "three"}));
}

TEST(TextBoxTest, TypingEditsAtTheCaretAcrossRows) {
    struct Case {
        const char* start;
        std::vector<int> input;
        const char* text;
        size_t caret;
    } cases[] = {
        {"", {'h', 'i', '\r', 'y', 'o'}, "hi\nyo", 5},             // Enter starts a new line
        {"hi\nyo", {Home, '\b', '\b'}, "hyo", 1},                  // Backspace joins the lines
        {"hi\nyo", {Left, Up, Del}, "h\nyo", 1},                   // up keeps the column
        {"hi\nyo", {Up, Del, Del}, "hio", 2},                      // Delete joins the lines
        {"one two three four", {Home, Up, End, 'X'}, "one twoX three four", 8},  // end of a wrapped row
        {"one two three four", {Home, Up, Home, Down, Right, '-'}, "one two t-hree four", 10},
        {"ab", {Left, Left, Left, Right, Right, Right, 7, 200}, "ab", 2},  // caret stays in; no control bytes
        {"a\nb\nc\nd\ne", {PgUp, PgUp}, "a\nb\nc\nd\ne", 1},
        {"a\nb\nc\nd\ne", {PgUp, PgUp, Home, PgDn, 'x'}, "a\nb\nc\nxd\ne", 7},
    };
    for (const Case& c : cases) {
        Box b;
        b.box.SetText(c.start);
        b.Feed(c.input);
        EXPECT_EQ(b.box.GetText(), c.text) << c.start;
        EXPECT_EQ(b.box.mCaret, c.caret) << c.start;
    }
    Box limited;
    limited.box.mMaxLength = 3;
    limited.Feed({'1', '2', '\r', '4'});
    EXPECT_EQ(limited.box.GetText(), "12\n");
}

TEST(TextBoxTest, TheViewFollowsTheCaretAndReadOnlyTextOnlyScrolls) {
    Box edit;
    edit.box.SetText("");
    edit.Feed({'1', '\r', '2', '\r', '3', '\r', '4', '\r', '5'});
    EXPECT_EQ(edit.box.mTopRow, 2);  // rows 3 to 5 in view
    edit.Feed({Up, Up, Up});
    EXPECT_EQ(edit.box.mTopRow, 1);

    Box view(true, true);
    view.box.SetText("1\n2\n3\n4\n5\n6\n7");
    view.Feed({'x', '\b', Del});
    EXPECT_EQ(view.box.GetText(), "1\n2\n3\n4\n5\n6\n7");
    struct Step {
        std::vector<int> input;
        int top;
    } steps[] = {{{Down}, 1}, {{PgDn}, 4}, {{Down, Down}, 4}, {{Up}, 3}, {{Home}, 0}, {{End}, 4}, {{PgUp, PgUp}, 0}};
    for (const Step& s : steps) {
        view.Feed(s.input);
        EXPECT_EQ(view.box.mTopRow, s.top);
    }
    view.box.WheelTurned(-1);
    EXPECT_EQ(view.box.mTopRow, 3);
    // A click on the bar below its thumb turns a page down, above it a page up.
    view.box.ScrollTo(0);
    view.box.PointerDown(70, 45, 0, 1);
    EXPECT_EQ(view.box.mTopRow, 3);
    view.box.PointerDown(70, 2, 0, 1);
    EXPECT_EQ(view.box.mTopRow, 0);
}

TEST(TextBoxTest, AClickPutsTheCaretAtTheNearestCharacter) {
    WidgetManager manager(nullptr);
    manager.SetScreenSize(200, 200);
    Box b;
    manager.AddChild(&b.box);
    b.box.SetText("abc\ndef");
    b.box.PointerDown(3 + 6 + 4, 3 + 14 + 2, 0, 1);  // right half of "e"
    EXPECT_EQ(b.box.mCaret, 6u);
    EXPECT_EQ(manager.mFocusWidget, &b.box);
    b.box.PointerDown(60, 40, 0, 1);  // below the text: its end
    EXPECT_EQ(b.box.mCaret, 7u);
    manager.RemoveChild(&b.box);
}

} // namespace
