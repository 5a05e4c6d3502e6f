#pragma once

#include <SDL.h>

namespace Vexa {

// The picture's place inside the window: scaled to fit, centred (letterbox or pillarbox).
SDL_Rect FitRect(int winW, int winH, int picW, int picH);

} // namespace Vexa
