#pragma once

#include <memory>
#include <string>

#include "framework/crash/CrashPanels.h"

namespace Vexa {

class DDImage;
class PlatformWindow;
class WidgetManager;

// A framed window of its own showing a crash panel: it is pumped by its owner, who then reads the
// panel's answer. Closing the window dismisses the panel.
class CrashWindow {
public:
    CrashWindow(const std::string& caption, int x, int y, CrashPanel* panel);
    ~CrashWindow();
    CrashWindow(const CrashWindow&) = delete;
    CrashWindow& operator=(const CrashWindow&) = delete;

    // False when no window could be made.
    bool IsValid() const;
    // Takes the pending input, updates and draws the panel and shows it.
    void Pump();
    // Pumps until the panel is answered and returns the answer (pending when there is no window).
    CrashChoice Run();

private:
    void Deliver(unsigned message, uint32_t wParam, int32_t lParam);

    CrashPanel* mPanel;
    std::unique_ptr<PlatformWindow> mWindow;
    std::unique_ptr<DDImage> mScreen;
    std::unique_ptr<WidgetManager> mManager;
    bool mKeyAnswered = false;
};

} // namespace Vexa
