/*
 * Asks the player, at most once per run, whether hardware acceleration stays on, and stores the
 * answer as "Is3D".
 */
#include "framework/app/VexaAppBase.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/platform/MessageBox.h"

namespace Vexa {

// At the end of a run in which 3D was switched, or in which it misbehaved, the player decides
// whether it stays on; the answer is kept as "Is3D".
void VexaAppBase::ConfirmHardwareAcceleration() {
    // The flag is set before anything else, so the question is never asked twice in one run.
    if (!mDisplay || mAccelerationConfirmed) return;
    mAccelerationConfirmed = true;
    const std::string caption = mNamePrefix + " Hardware Acceleration Confirmation";
    const unsigned flags = MB_YESNO | MB_ICONQUESTION;
    // Any 3D error is written before any question, so it is kept whatever the player answers.
    if (mDisplay->Had3DTrouble()) WriteRegText("Test3D\\RuntimeError", mDisplay->GetLast3DError());
    bool asked = false;
    if (m3DChanged) {
        bool stored = false;
        const bool exists = ReadRegBool("Is3D", stored);
        // The question is asked only when there is no stored choice and the display either had no
        // 3D test or its test reported a failure. With 3D off, the method returns here without
        // storing anything.
        if (!exists && (!mDisplay->Has3DTest() || !mDisplay->Get3DFailureReason().empty())) {
            if (!mIs3D) return;
            asked = true;
            const int answer = ShowMessageBox(
                "Hardware Acceleration was switched on during this session.\r\n"
                "If this resulted in slower performance, it should be switched off.\r\n"
                "Would you like to keep Hardware Acceleration switched on?",
                caption, flags);
            // A "no" returns before "Is3D" is written, so the next run has no stored choice to
            // apply.
            if (answer != IDYES) return;
            mIs3D = true;
        }
        WriteRegBool("Is3D", mIs3D);
    }
    // A second question comes only after 3D trouble, only if the first question was not asked, and
    // never in a screensaver. Only a "no" is written.
    if (!asked && mDisplay->Had3DTrouble() && !mIsScreenSaver) {
        const int answer = ShowMessageBox(
            "Hardware Acceleration may not have been working correctly during this session.\r\n"
            "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
            "Would you like to keep Hardware Acceleration switched on?",
            caption, flags);
        if (answer == IDNO) WriteRegBool("Is3D", false);
    }
}

} // namespace Vexa
