#pragma once

#include <memory>

#include "framework/crash/CrashReportFlow.h"
#include "framework/crash/MessageBoxCrashUi.h"

namespace Vexa {

class CrashWindow;
class ProgressPanel;

// The report's windows as windows of their own, drawn with the framework's widgets. Where no such
// window can be made it falls back to the desktop's message boxes.
class WidgetCrashUi : public CrashUi {
public:
    WidgetCrashUi();
    ~WidgetCrashUi() override;

    bool ShowReport(const std::string& text, bool showSend, bool sendEnabled) override;
    bool AskDetails(std::string& userText) override;
    bool ShowProgress(const std::string& text) override;
    void CloseProgress() override;
    bool AskRetry(const std::string& failure) override;

private:
    MessageBoxCrashUi mFallback;
    bool mUseFallback = false;
    std::unique_ptr<ProgressPanel> mProgress;
    std::unique_ptr<CrashWindow> mProgressWindow;
};

} // namespace Vexa
