#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Vexa {

class ButtonWidget;
class Font;
class TextBox;

// How a crash window was answered.
enum class CrashChoice { kPending, kSend, kClose, kContinue, kAbort };

// The content of one crash window: its fields and buttons, filling the window's client area. It
// owns its widgets and fonts and keeps the answer the user gave.
class CrashPanel : public Widget, public ButtonListener {
public:
    CrashPanel(int width, int height);
    ~CrashPanel() override;

    // Enter and Escape, asked before the focus widget sees the key; true when taken. Enter gives
    // the default answer unless the focus is in a box the user types lines into.
    bool PreviewKey(int key);
    // The window was closed.
    void Dismiss() { mChoice = mEscapeChoice; }
    void OnButtonReleased(int id) override;
    void Paint(Graphics* g) override;

    CrashChoice mChoice = CrashChoice::kPending;
    // Where typing goes when the window opens (null: nowhere).
    Widget* mFirstFocus = nullptr;

protected:
    TextBox* AddBox(int x, int y, int w, int h, Font* font, const std::string& text, bool readOnly, bool scrollBar);
    ButtonWidget* AddButton(int x, int y, int w, int h, const std::string& label, CrashChoice choice);
    // Fonts of the given face as the panel's own (they outlive the widgets that copy them).
    Font* MakeFont(const std::string& face, int points, bool bold);

    CrashChoice mDefaultChoice = CrashChoice::kPending;
    CrashChoice mEscapeChoice = CrashChoice::kPending;

private:
    std::vector<std::unique_ptr<Widget>> mOwned;
    std::vector<std::unique_ptr<Font>> mFonts;
    std::vector<CrashChoice> mButtonChoices;
};

// "Fatal Error!": the heading, the report, "Send Report" (only when showSend; greyed unless
// sendEnabled) and "Close Now".
class ReportPanel : public CrashPanel {
public:
    ReportPanel(const std::string& report, bool showSend, bool sendEnabled);
    TextBox* mReport = nullptr;
    ButtonWidget* mSend = nullptr;
    ButtonWidget* mClose = nullptr;
};

// "Error Details": the request for details, the user's own text, "Continue" and "Abort".
class DetailsPanel : public CrashPanel {
public:
    DetailsPanel();
    std::string UserText() const;
    TextBox* mUserText = nullptr;
};

// "Submitting Report": the waiting text and "Abort".
class ProgressPanel : public CrashPanel {
public:
    ProgressPanel();
    void SetProgressText(const std::string& text);
    TextBox* mField = nullptr;
};

} // namespace Vexa
