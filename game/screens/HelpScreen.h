#pragma once

#include "game/screens/PictureScreen.h"

// The story and how to play, opened from the title screen's help button.
class HelpScreen : public PictureScreen {
public:
    HelpScreen();
};
