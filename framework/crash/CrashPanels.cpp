/*
 * Builds the crash windows' contents: a base panel that owns its text boxes, buttons and fonts,
 * maps button ids to answers and turns Enter, Escape and closing into answers, with the report,
 * details and progress panels laid out on it. The caller polls mChoice, which stays kPending until
 * a button, a key or Dismiss sets it.
 */
#include "framework/crash/CrashPanels.h"

#include "framework/crash/CrashReportFlow.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/SysFont.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/TextBox.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

CrashPanel::CrashPanel(int width, int height) { SetBounds(0, 0, width, height); }

CrashPanel::~CrashPanel() {
    // The widgets go before the fonts they were given.
    for (auto& widget : mOwned) RemoveChild(widget.get());
    // Members are destroyed in reverse declaration order, so without this clear mFonts, declared
    // after mOwned, would go before the widgets using them.
    mOwned.clear();
}

Font* CrashPanel::MakeFont(const std::string& face, int points, bool bold) {
    // Each call makes a new font, even for a face already made, and it lives as long as the panel.
    mFonts.push_back(std::make_unique<SysFont>(nullptr, face, points, 0, bold));
    return mFonts.back().get();
}

TextBox* CrashPanel::AddBox(int x, int y, int w, int h, Font* font, const std::string& text, bool readOnly,
                            bool scrollBar) {
    auto box = std::make_unique<TextBox>();
    box->mReadOnly = readOnly;
    box->mScrollBar = scrollBar;
    box->SetFont(font);
    box->SetBounds(x, y, w, h);
    box->SetText(text);
    // The raw pointer is taken before the move and stays valid while mOwned holds the box.
    TextBox* raw = box.get();
    AddChild(raw);
    mOwned.push_back(std::move(box));
    return raw;
}

ButtonWidget* CrashPanel::AddButton(int x, int y, int w, int h, const std::string& label, CrashChoice choice) {
    // The listener id is the button's index in mButtonChoices, taken before push_back, so the
    // first button gets 0.
    auto button = std::make_unique<ButtonWidget>(static_cast<int>(mButtonChoices.size()), this);
    mButtonChoices.push_back(choice);
    button->mLabel = label;
    button->SetFont(MakeFont("Tahoma", 8, false));
    button->SetBounds(x, y, w, h);
    ButtonWidget* raw = button.get();
    AddChild(raw);
    mOwned.push_back(std::move(button));
    return raw;
}

void CrashPanel::OnButtonReleased(int id) {
    // Ids outside the known range leave mChoice unchanged.
    if (id >= 0 && id < static_cast<int>(mButtonChoices.size())) mChoice = mButtonChoices[id];
}

bool CrashPanel::PreviewKey(int key) {
    if (key == kKeyEscape) {
        mChoice = mEscapeChoice;
        return true;
    }
    if (key != kKeyReturn) return false;
    // Enter in an editable box is left to the box so the user can type new lines; with no manager
    // or no focus widget, Enter gives the default answer.
    auto* typing = dynamic_cast<TextBox*>(mWidgetManager ? mWidgetManager->mFocusWidget : nullptr);
    if (typing && !typing->mReadOnly) return false;
    mChoice = mDefaultChoice;
    return true;
}

void CrashPanel::Paint(Graphics* g) {
    g->SetColor(Color(240, 240, 240, 255));
    g->FillRect(0, 0, mWidth, mHeight);
}

ReportPanel::ReportPanel(const std::string& report, bool showSend, bool sendEnabled) : CrashPanel(400, 300) {
    AddBox(8, 8, 384, 84, MakeFont("Arial", 9, true), kCrashHeading, true, false);
    mReport = AddBox(8, 92, 384, 168, MakeFont("Courier New", 8, false), report, true, true);
    mFirstFocus = mReport;
    if (showSend) {
        mSend = AddButton(8, 268, 188, 24, "Send Report", CrashChoice::kSend);
        // A disabled Send gets both colour slots greyed, and the default answer then falls to
        // Close.
        if (!sendEnabled) {
            mSend->SetDisabled(true);
            mSend->SetColor(0, Color(160, 160, 160));
            mSend->SetColor(1, Color(160, 160, 160));
        }
        mClose = AddButton(204, 268, 188, 24, "Close Now", CrashChoice::kClose);
    } else {
        // On its own, Close Now is centred: (400 - 188) / 2 = 106.
        mClose = AddButton(106, 268, 188, 24, "Close Now", CrashChoice::kClose);
    }
    mDefaultChoice = mSend && sendEnabled ? CrashChoice::kSend : CrashChoice::kClose;
    mEscapeChoice = CrashChoice::kClose;
}

DetailsPanel::DetailsPanel() : CrashPanel(400, 300) {
    AddBox(8, 8, 384, 84, MakeFont("Arial", 9, true), kDetailsRequest, true, false);
    mUserText = AddBox(8, 92, 384, 168, MakeFont("Courier New", 8, false), "", false, true);
    mFirstFocus = mUserText;
    AddButton(8, 268, 188, 24, "Continue", CrashChoice::kContinue);
    AddButton(204, 268, 188, 24, "Abort", CrashChoice::kAbort);
    mDefaultChoice = CrashChoice::kContinue;
    mEscapeChoice = CrashChoice::kAbort;
}

std::string DetailsPanel::UserText() const {
    // Sent as the report's own lines are: each ended by "\r\n".
    std::string text;
    // Example: "a\nb" becomes "a\r\nb".
    for (char c : mUserText->GetText()) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

ProgressPanel::ProgressPanel() : CrashPanel(272, 66) {
    mField = AddBox(24, 10, 224, 24, MakeFont("Tahoma", 10, true), ProgressText(0), true, false);
    AddButton(72, 36, 96, 22, "Abort", CrashChoice::kAbort);
    mDefaultChoice = CrashChoice::kAbort;
    mEscapeChoice = CrashChoice::kAbort;
}

void ProgressPanel::SetProgressText(const std::string& text) {
    // Setting the text only on a change means repeated calls with the same text skip SetText.
    if (text != mField->GetText()) mField->SetText(text);
}

} // namespace Vexa
