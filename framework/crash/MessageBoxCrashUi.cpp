/*
 * Puts the crash questions to the desktop's choice boxes. Each question is one box, and the index
 * of the button pressed decides the answer. Progress goes only to the debug output.
 */
#include "framework/crash/MessageBoxCrashUi.h"

#include "framework/platform/DebugOutput.h"
#include "framework/platform/MessageBox.h"

namespace Vexa {

bool MessageBoxCrashUi::ShowReport(const std::string& text, bool showSend, bool sendEnabled) {
    std::vector<std::string> buttons;
    if (showSend && sendEnabled) buttons.push_back("Send Report");
    buttons.push_back("Close Now");
    // "Close Now" is always the last button. With Send offered, Send is 0 and Close is 1; without
    // it, Close is the only button, at 0.
    int closeIndex = static_cast<int>(buttons.size()) - 1;
    return PlatformChoiceBox(std::string(kCrashHeading) + "\n\n" + text, "Fatal Error!", buttons, closeIndex) !=
           closeIndex;
}

bool MessageBoxCrashUi::AskDetails(std::string& userText) {
    // A message box takes no typing: the report goes without the user's words.
    userText.clear();
    // Only button 0, "Continue", lets the report go on.
    return PlatformChoiceBox(kDetailsRequest, "Error Details", {"Continue", "Abort"}, 1) == 0;
}

bool MessageBoxCrashUi::ShowProgress(const std::string& text) {
    // sLast is one static shared by every instance, so the same text shown twice in a row is
    // logged once. Returning true means this UI never cancels a submission.
    static std::string sLast;
    if (text != sLast) DebugOutput("Submitting Report: " + text + "\r\n");
    sLast = text;
    return true;
}

bool MessageBoxCrashUi::AskRetry(const std::string& failure) {
    return PlatformChoiceBox(failure, "Connection Failed", {"Retry", "Cancel"}, 1) == 0;
}

} // namespace Vexa
