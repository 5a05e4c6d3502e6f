#pragma once

#include "game/core/PendingScreen.h"

// A screen of the game (logo, title, help, credits, play). The board owns the current one and
// replaces it when a switch is requested through PendingScreen.
class ScreenState {
public:
    virtual ~ScreenState() = default;
    // Advances the screen by dt seconds of game time.
    virtual void Update(float /*dt*/) {}
};

// The screen on show, owned by the board; null before the first switch.
extern ScreenState* CurrentScreen;
// Debugging speeds, held with the S and F keys.
extern bool SlowMotion;
extern bool FastForward;
