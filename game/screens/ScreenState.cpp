#include "game/ScreenState.h"

int PendingScreen = SCREEN_NONE;
ScreenState* CurrentScreen = nullptr;
bool SlowMotion = false;
bool FastForward = false;
