#pragma once

#include <string>

#include "framework/diagnostics/StatsOverlay.h"
#include "framework/sound/ConfirmationSound.h"

namespace Vexa {

class Image;
class VexaAppBase;

// The developer's tools of an application: the debug keys, the statistics overlay, performance
// timing, screenshots, the image dump, re-reading tunable values and the error file. The
// application object owns one and hands it the keys and the frame's draw.
class Diagnostics {
public:
    explicit Diagnostics(VexaAppBase* app);
    ~Diagnostics();
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    // A key pressed while the debug keys are on; true when the key is used up here.
    bool HandleDebugKey(int key);

    // Before each draw, while the overlay is on.
    void RefreshOverlay();
    // Into the screen image just before it is presented.
    void DrawOverlay(Image* screen);
    StatsOverlay& GetOverlay() { return mOverlay; }

    // "<state folder>/_screenshots/image<N>.png" of the current screen; the path, or empty.
    std::string TakeScreenshot();
    // Every live image into "<state folder>/_dump"; the number of images written, -1 on failure.
    int DumpImages();
    // Re-reads the values of the marked literals; true when some source file changed.
    bool RereadTunables();
    // Appends "text time tick" to the error file, which the first call of a run starts anew.
    void LogErrorToFile(const std::string& text);
    void PlayConfirmationSound() { mChime.Play(); }
    // The 3D information box's text: the mode, the capability test's verdict, video and texture memory.
    std::string ThreeDInfoText();
    void Show3DInfo();

private:
    void ToggleTiming();
    void ResetTimeSample();

    VexaAppBase* mApp;
    StatsOverlay mOverlay;
    ConfirmationSound mChime;
    bool mErrorFileStarted = false;
};

} // namespace Vexa
