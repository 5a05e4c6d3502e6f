#pragma once

namespace Vexa {

// What decides the cursor over the main window.
struct CursorInputs {
    bool mHidden = false;           // the application hid itself
    bool mMouseInside = false;      // the pointer (replayed, during playback) is over the picture
    bool mPlayingDemo = false;
    bool mRealMouseInside = false;  // the user's own pointer is over the picture
    bool mCustomCursorsEnabled = false;
    bool mHasCustomImage = false;   // an image is set for the cursor number
    bool mHasOverride = false;      // an override cursor is set
    int mNumber = 0;
};

// The platform cursor to show: the arrow, the not-allowed sign, the override, the cursor of the
// number, or none at all.
enum class CursorShown { Arrow, NotAllowed, Override, Numbered, None };

struct CursorChoice {
    CursorShown mShown = CursorShown::Arrow;
    // The display draws the number's custom image as a software cursor.
    bool mSoftwareImage = false;
    bool operator==(const CursorChoice&) const = default;
};

CursorChoice ChooseCursor(const CursorInputs& in);

} // namespace Vexa
