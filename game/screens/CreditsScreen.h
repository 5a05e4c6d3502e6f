#pragma once

#include "game/PictureScreen.h"

// The credits, opened from the options dialog.
class CreditsScreen : public PictureScreen {
public:
    CreditsScreen();
};
