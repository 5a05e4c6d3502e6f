#pragma once

// A screen of the game (logo, title, help, credits, play). The board owns the current one and
// replaces it when a switch is requested through PendingScreen.
class ScreenState {
public:
    virtual ~ScreenState() = default;
    // Advances the screen by dt seconds of game time.
    virtual void Update(float /*dt*/) {}
};

// The values of PendingScreen.
enum ScreenId : int {
    SCREEN_NONE = 0,
    SCREEN_LOGO = 2,
    SCREEN_TITLE = 3,
    SCREEN_GAME = 5,
    SCREEN_HELP = 6,
    SCREEN_CREDITS = 8,
};

// The screen to switch to on the board's next fixed update; 0 when none is pending.
extern int PendingScreen;
// The screen on show, owned by the board; null before the first switch.
extern ScreenState* CurrentScreen;
// Debugging speeds, held with the S and F keys.
extern bool SlowMotion;
extern bool FastForward;
