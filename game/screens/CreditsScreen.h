#pragma once

#include "game/screens/PictureScreen.h"

// The credits, opened from the options dialog.
class CreditsScreen : public PictureScreen {
public:
    CreditsScreen();
};
