#pragma once

#include "framework/crash/CrashReportFlow.h"

namespace Vexa {

// The report's windows as the desktop's message boxes: used where no window of our own can be
// made. Without any display every question gets its cautious answer, so nothing is sent.
class MessageBoxCrashUi : public CrashUi {
public:
    bool ShowReport(const std::string& text, bool showSend, bool sendEnabled) override;
    bool AskDetails(std::string& userText) override;
    bool ShowProgress(const std::string& text) override;
    void CloseProgress() override {}
    bool AskRetry(const std::string& failure) override;
};

} // namespace Vexa
