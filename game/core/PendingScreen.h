#pragma once

// The values of PendingScreen.
enum ScreenId : int {
    SCREEN_NONE = 0,
    SCREEN_LOGO = 2,
    SCREEN_TITLE = 3,
    SCREEN_GAME = 5,
    SCREEN_HELP = 6,
    SCREEN_CREDITS = 8,
};

// The screen to switch to on the board's next fixed update; 0 when none is pending. Written by
// screens and by wipes once they cover the screen, read by the board.
extern int PendingScreen;
