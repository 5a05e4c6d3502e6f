/*
 * Drives the crash panels through a real WidgetManager. Each panel is shown at its own size and
 * clicked and keyed the way a window would do it. The test then reads the choice the panel records
 * in mChoice. After each answer, the choice is reset to kPending so the next input is judged on
 * its own.
 */
#include "framework/crash/CrashPanels.h"

#include <gtest/gtest.h>

#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/TextBox.h"
#include "framework/widgets/WidgetManager.h"

namespace {

using namespace Vexa;

// Key codes for Return and Escape, also sent as characters when a panel lets them through.
enum : int { kReturn = 13, kEscape = 27 };

// A panel in a widget manager of its own size, answered with clicks and keys as a window delivers them.
struct Shown {
    explicit Shown(CrashPanel& panel) : mPanel(panel), mManager(nullptr) {
        mManager.SetScreenSize(panel.mWidth, panel.mHeight);
        mManager.AddChild(&panel);
        // Starts with keyboard focus where the panel asks for it, so Return and typing reach that
        // widget.
        if (panel.mFirstFocus) mManager.SetFocusWidget(panel.mFirstFocus);
    }
    // Detaches the panel before the mManager member is destroyed.
    ~Shown() { mManager.RemoveChild(&mPanel); }
    void Click(int x, int y) {
        // A move comes before the press and release, so the pointer is over the target as in a
        // real click.
        mManager.HandlePointerMove(x, y);
        mManager.HandlePointerDown(x, y, 1);
        mManager.HandlePointerUp(x, y, 1);
    }
    // A key and its character, the character only when the panel did not answer the key.
    void Key(int key) {
        if (!mPanel.PreviewKey(key)) {
            mManager.HandleKeyDown(key);
            mManager.HandleChar(key);
        }
    }
    std::vector<std::string> Buttons() {
        std::vector<std::string> labels;
        for (Widget* w : mPanel.mChildren)
            if (auto* b = dynamic_cast<ButtonWidget*>(w)) labels.push_back(b->mLabel + (b->mDisabled ? " (off)" : ""));
        return labels;
    }
    CrashPanel& mPanel;
    WidgetManager mManager;
};

TEST(CrashPanels, TheReportWindowOffersSendingOnlyWhenItIsPossible) {
    using Labels = std::vector<std::string>;
    struct Case {
        bool showSend, sendEnabled;
        Labels buttons;
        CrashChoice enter;      // Return
        CrashChoice leftClick;  // a click where "Send Report" sits
    } cases[] = {
        {true, true, {"Send Report", "Close Now"}, CrashChoice::kSend, CrashChoice::kSend},
        {true, false, {"Send Report (off)", "Close Now"}, CrashChoice::kClose, CrashChoice::kPending},
        {false, false, {"Close Now"}, CrashChoice::kClose, CrashChoice::kPending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showSend << c.sendEnabled);
        ReportPanel panel("Exception: SIGSEGV\r\nModule: zomlix", c.showSend, c.sendEnabled);
        Shown shown(panel);
        EXPECT_EQ(shown.Buttons(), c.buttons);
        // The report's CRLF line ends are shown as single newlines, and the text cannot be edited.
        EXPECT_EQ(panel.mReport->GetText(), "Exception: SIGSEGV\nModule: zomlix");
        EXPECT_TRUE(panel.mReport->mReadOnly);
        // (50, 280) is where Send Report sits; with Send off or absent, the click changes nothing.
        shown.Click(50, 280);
        EXPECT_EQ(panel.mChoice, c.leftClick);
        panel.mChoice = CrashChoice::kPending;
        shown.Key(kReturn);
        EXPECT_EQ(panel.mChoice, c.enter);
        panel.mChoice = CrashChoice::kPending;
        shown.Key(kEscape);
        EXPECT_EQ(panel.mChoice, CrashChoice::kClose);
        panel.mChoice = CrashChoice::kPending;
        // Close Now sits at 200 when it is the only button.
        shown.Click(c.showSend ? 300 : 200, 280);
        EXPECT_EQ(panel.mChoice, CrashChoice::kClose);
        panel.mChoice = CrashChoice::kPending;
        panel.Dismiss();
        EXPECT_EQ(panel.mChoice, CrashChoice::kClose);
    }
}

TEST(CrashPanels, TheDetailsWindowTakesLinesOfTextUntilContinue) {
    DetailsPanel panel;
    Shown shown(panel);
    // Return typed into the text box makes a line break, which is stored as CRLF.
    for (int ch : std::vector<int>{'i', 't', kReturn, 'b', 'r', 'o', 'k', 'e'}) shown.Key(ch);
    EXPECT_EQ(panel.mChoice, CrashChoice::kPending);  // Return in the text is a new line
    EXPECT_EQ(panel.UserText(), "it\r\nbroke");
    shown.Click(100, 280);
    EXPECT_EQ(panel.mChoice, CrashChoice::kContinue);
    panel.mChoice = CrashChoice::kPending;
    shown.Click(300, 280);
    EXPECT_EQ(panel.mChoice, CrashChoice::kAbort);
    panel.mChoice = CrashChoice::kPending;
    shown.Key(kEscape);
    EXPECT_EQ(panel.mChoice, CrashChoice::kAbort);
    panel.mChoice = CrashChoice::kPending;
    // A click outside the text box takes focus from it, so Return then picks Continue.
    shown.Click(300, 50);  // out of the text: Return answers
    shown.Key(kReturn);
    EXPECT_EQ(panel.mChoice, CrashChoice::kContinue);
}

TEST(CrashPanels, TheProgressWindowShowsTheWaitAndCanBeAborted) {
    ProgressPanel panel;
    Shown shown(panel);
    EXPECT_EQ(panel.mField->GetText(), "Please Wait");
    panel.SetProgressText("Please Wait . .");
    EXPECT_EQ(panel.mField->GetText(), "Please Wait . .");
    shown.Click(100, 45);
    EXPECT_EQ(panel.mChoice, CrashChoice::kAbort);
}

} // namespace
