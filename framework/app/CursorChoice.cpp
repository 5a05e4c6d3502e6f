#include "framework/app/CursorChoice.h"

namespace Vexa {

CursorChoice ChooseCursor(const CursorInputs& in) {
    CursorChoice choice;
    // A replay drives the pointer: the user's own one says it cannot act, wherever the replay is.
    if (in.mPlayingDemo && !in.mHidden) {
        choice.mShown = in.mRealMouseInside ? CursorShown::NotAllowed : CursorShown::Arrow;
        choice.mSoftwareImage = in.mMouseInside && in.mHasCustomImage;
        return choice;
    }
    if (in.mHidden || !in.mMouseInside) return choice;
    // Cursor 12 is only ever a custom image: it needs none of the switches.
    if (in.mHasCustomImage && (in.mCustomCursorsEnabled || in.mNumber == 12)) {
        choice.mShown = CursorShown::None;
        choice.mSoftwareImage = true;
        return choice;
    }
    if (in.mHasOverride) choice.mShown = CursorShown::Override;
    else if (in.mNumber == 11 || in.mNumber == 12) choice.mShown = CursorShown::None;
    else choice.mShown = CursorShown::Numbered;
    return choice;
}

} // namespace Vexa
