/*
 * Debug tools of the app, plus an error log file. Hotkeys reread tunables, start and stop perf
 * timing, switch the overlay, 3D mode, time scale and step mode, and take screenshots or image
 * dumps. HandleDebugKey reads the modifier keys from the widget manager and dispatches, returning
 * true only for F8, F10 and F11. Steps that can block, such as the timing report, screenshots and
 * dumps, are followed by ResetTimeSample, which moves the app's last time sample to now.
 */
#include "framework/diagnostics/Diagnostics.h"

#include <cstdio>

#include "framework/app/VexaAppBase.h"
#include "framework/diagnostics/ImageDump.h"
#include "framework/diagnostics/PerfTimers.h"
#include "framework/diagnostics/Screenshot.h"
#include "framework/diagnostics/TextFormat.h"
#include "framework/diagnostics/TunableRegistry.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/platform/Clock.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/Paths.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

// Negative sizes show as "?", others get thousands separators.
std::string Kilobytes(int64_t kb) { return kb < 0 ? std::string("?") : WithThousandsSeparators(kb); }

} // namespace

Diagnostics::Diagnostics(VexaAppBase* app) : mApp(app), mOverlay(app) {}

Diagnostics::~Diagnostics() = default;

void Diagnostics::ResetTimeSample() { mApp->mLastTime = TickCount(); }

bool Diagnostics::HandleDebugKey(int key) {
    WidgetManager* wm = mApp->GetWidgetManager();
    // Without a widget manager every modifier reads as up.
    const bool shift = wm && wm->mKeyDown[kKeyShift];
    const bool ctrl = wm && wm->mKeyDown[kKeyCtrl];
    const bool alt = wm && wm->mKeyDown[kKeyAlt];
    switch (key) {
    case 'R':
        // Alt+R rereads tunables: success plays a confirmation sound, failure clears the widget
        // manager's key states; plain R does nothing here.
        if (alt) {
            if (RereadTunables()) PlayConfirmationSound();
            else if (wm) wm->ClearKeyStates();
        }
        return false;
    case kKeyF2:
        ToggleTiming();
        ResetTimeSample();
        return false;
    case kKeyF3:
        // Shift+F3 cycles the overlay's mode; F3 alone turns the overlay on or off.
        if (shift) mOverlay.AdvanceMode();
        else mOverlay.SetOn(!mOverlay.IsOn());
        return false;
    case kKeyF8:
        if (shift) {
            mApp->SetThreeD(!mApp->mIs3D, true);
            mApp->ShowMessageBox(FormatText("3D-Mode: %s", mApp->mIs3D ? "ON" : "OFF"), "Mode Switch", MB_OK);
        } else {
            Show3DInfo();
        }
        return true;
    case kKeyF10:
        // Ctrl+F10 switches the time scale between 1.0 and 0.25, with any other scale going to
        // 0.25; Shift+F10 sets step mode 0 and F10 alone sets step mode 1.
        if (ctrl) {
            mApp->mTimeScale = mApp->mTimeScale == 0.25 ? 1.0 : 0.25;
        } else if (shift) {
            mApp->mStepMode = 0;
            ResetTimeSample();
        } else {
            mApp->mStepMode = 1;
        }
        return true;
    case kKeyF11:
        // Shift+F11 dumps images; F11 alone saves a screenshot.
        if (shift) DumpImages();
        else TakeScreenshot();
        return true;
    default:
        return false;
    }
}

void Diagnostics::ToggleTiming() {
    PerfTimers& timers = GetPerfTimers();
    // The first press starts timing; the second ends it and shows the report in the debug output
    // and in a message box.
    if (!timers.IsRunning()) {
        timers.Begin();
        return;
    }
    timers.End();
    const std::string report = timers.Report();
    DebugOutput(report);
    mApp->ShowMessageBox(report, "Perf Results", MB_OK);
}

std::string Diagnostics::ThreeDInfoText() {
    NativeDisplay* display = mApp->GetDisplay();
    // -1 stays when there is no display and shows as "?"; texture memory reads 0 in that case.
    int freeKB = -1, totalKB = -1;
    if (display) display->GetVideoMemory(freeKB, totalKB);
    const ThreeDVerdict verdict = display ? display->Get3DVerdict() : ThreeDVerdict::kUnsupported;
    return FormatText("3D-Mode is %s (3D is %s on this system)\r\n\r\n", display && display->Is3D() ? "ON" : "OFF",
                      ThreeDVerdictName(verdict)) +
           FormatText("Video Memory: %s/%s KB\r\n\r\n", Kilobytes(freeKB).c_str(), Kilobytes(totalKB).c_str()) +
           FormatText("Texture Memory: %s KB\r\n", Kilobytes(display ? display->GetTextureMemoryKB() : 0).c_str());
}

void Diagnostics::Show3DInfo() { mApp->ShowMessageBox(ThreeDInfoText(), "3D Information", MB_OK); }

void Diagnostics::RefreshOverlay() {
    WidgetManager* wm = mApp->GetWidgetManager();
    mOverlay.Refresh(wm ? wm->mLastMouseX : 0, wm ? wm->mLastMouseY : 0);
    mOverlay.SetDemoClock(mApp->IsPlayingDemo(), mApp->DemoRemainingMs(), mApp->mTimeScale);
}

void Diagnostics::DrawOverlay(Image* screen) { mOverlay.Draw(screen); }

std::string Diagnostics::TakeScreenshot() {
    NativeDisplay* display = mApp->GetDisplay();
    // Only a screen that is a MemoryImage can be saved; otherwise the path stays empty and
    // "Screenshot failed" is logged.
    auto* screen = display ? dynamic_cast<MemoryImage*>(display->GetScreenImage()) : nullptr;
    std::string path;
    if (screen) path = SaveScreenshot(*screen, StateFolder() + "/_screenshots");
    DebugOutput(path.empty() ? "Screenshot failed\r\n" : "Screenshot: " + path + "\r\n");
    ResetTimeSample();
    return path;
}

int Diagnostics::DumpImages() {
    const std::string folder = StateFolder() + "/_dump";
    int written = 0;
    {
        // Held throughout, so no other thread deletes an image while it is written.
        std::lock_guard<std::mutex> hold(mApp->mImageSetLock);
        written = WriteImageDump(mApp->mImageSet, folder);
    }
    DebugOutputF("Image dump: %d images to %s\r\n", written, folder.c_str());
    // Writing takes a while; the game must not rush to catch up on it afterwards.
    ResetTimeSample();
    return written;
}

bool Diagnostics::RereadTunables() {
    return GetTunableRegistry().Reread([this](const std::string& text, const std::string& caption) {
        mApp->ShowMessageBox(text, caption, MB_OK);
    });
}

void Diagnostics::LogErrorToFile(const std::string& text) {
    const std::string path = StateFolder() + "/ScrError.txt";
    // The first successful open by this object truncates the file and later ones append; each line
    // holds the text, the local time and the tick count.
    FILE* f = std::fopen(path.c_str(), mErrorFileStarted ? "a" : "w");
    if (!f) return;
    mErrorFileStarted = true;
    std::fprintf(f, "%s %s %u\n", text.c_str(), LocalTimeText("%H:%M:%S").c_str(), static_cast<unsigned>(TickCount()));
    std::fclose(f);
}

} // namespace Vexa
