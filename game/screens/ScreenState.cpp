/*
 * Holds the current screen and the debug speeds, all off at start.
 */
#include "game/screens/ScreenState.h"

ScreenState* CurrentScreen = nullptr;
bool SlowMotion = false;
bool FastForward = false;
