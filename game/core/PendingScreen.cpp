/*
 * Storage for the one pending-screen value shared across screens.
 */
#include "game/core/PendingScreen.h"

int PendingScreen = SCREEN_NONE;
