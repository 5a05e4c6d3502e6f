/*
 * Puts each crash question in a panel shown in its own CrashWindow, run until answered. The
 * progress window lasts across ShowProgress calls until CloseProgress or destruction. Once any
 * window fails to open, mUseFallback sends AskDetails and ShowProgress to message boxes for the
 * rest of this object's life. ShowReport still tries a window each time.
 */
#include "framework/crash/WidgetCrashUi.h"

#include "framework/crash/CrashPanels.h"
#include "framework/crash/CrashWindow.h"

namespace Vexa {

WidgetCrashUi::WidgetCrashUi() = default;

// CloseProgress drops the window before its panel because the window's destructor detaches that
// panel.
WidgetCrashUi::~WidgetCrashUi() { CloseProgress(); }

bool WidgetCrashUi::ShowReport(const std::string& text, bool showSend, bool sendEnabled) {
    ReportPanel panel(text, showSend, sendEnabled);
    CrashWindow window("Fatal Error!", 64, 64, &panel);
    if (!window.IsValid()) {
        mUseFallback = true;
        return mFallback.ShowReport(text, showSend, sendEnabled);
    }
    // Any answer other than kSend counts as not sending.
    return window.Run() == CrashChoice::kSend;
}

bool WidgetCrashUi::AskDetails(std::string& userText) {
    if (mUseFallback) return mFallback.AskDetails(userText);
    DetailsPanel panel;
    CrashWindow window("Error Details", 80, 80, &panel);
    if (!window.IsValid()) {
        mUseFallback = true;
        return mFallback.AskDetails(userText);
    }
    // Only kContinue gives the typed text; otherwise userText is left as it was.
    if (window.Run() != CrashChoice::kContinue) return false;
    userText = panel.UserText();
    return true;
}

bool WidgetCrashUi::ShowProgress(const std::string& text) {
    if (mUseFallback) return mFallback.ShowProgress(text);
    // The window is made on the first call and reused after that. Each call sets the text and
    // pumps once, so the caller must keep calling to keep the window responsive.
    if (!mProgressWindow) {
        mProgress = std::make_unique<ProgressPanel>();
        mProgressWindow = std::make_unique<CrashWindow>("Submitting Report", 96, 96, mProgress.get());
        if (!mProgressWindow->IsValid()) {
            CloseProgress();
            mUseFallback = true;
            return mFallback.ShowProgress(text);
        }
    }
    mProgress->SetProgressText(text);
    mProgressWindow->Pump();
    // False once the panel holds any answer, which the caller takes as a request to stop.
    return mProgress->mChoice == CrashChoice::kPending;
}

void WidgetCrashUi::CloseProgress() {
    mProgressWindow.reset();
    mProgress.reset();
}

bool WidgetCrashUi::AskRetry(const std::string& failure) {
    // A question of two buttons is the desktop's own box, over the progress window.
    const bool retry = mFallback.AskRetry(failure);
    // Retrying resets the progress panel to pending, so the next ShowProgress does not return the
    // earlier answer again.
    if (retry && mProgress) mProgress->mChoice = CrashChoice::kPending;
    return retry;
}

} // namespace Vexa
