/*
 * Null until filled; the board fetches SharedImages in its constructor.
 */
#include "game/scene/SharedImages.h"

Vexa::Image* SharedImages[NUM_SHARED_IMAGES] = {};
Vexa::Image* DialogImage = nullptr;
