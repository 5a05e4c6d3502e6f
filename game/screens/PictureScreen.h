#pragma once

#include "framework/widgets/ButtonListener.h"
#include "game/screens/ScreenState.h"

class HUDObject;

namespace Vexa {
class Widget;
}

// A screen that is one full-window picture with a "done" button that wipes back to the title.
// All its text is part of the picture.
class PictureScreen : public ScreenState, public Vexa::ButtonListener {
public:
    static constexpr int kDoneButtonId = 1;

    PictureScreen(const char* spriteName, const char* imageName);
    ~PictureScreen() override;
    void OnButtonReleased(int id) override;

    HUDObject* mPicture = nullptr;
    Vexa::Widget* mDoneButton = nullptr;
};
