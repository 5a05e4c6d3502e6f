#pragma once

#include "framework/widgets/Widget.h"

class GameApp;

// The root game widget: hosts one screen at a time. This first shape carries the pause count
// that the application's focus hooks drive; screens and drawing come with the scene work.
class Board : public Vexa::Widget {
public:
    explicit Board(GameApp* app) : mApp(app) {}

    void AddPause() { ++pauseCount; }
    void ReleasePause() { --pauseCount; }
    bool IsPaused() const { return pauseCount > 0; }

    GameApp* mApp;
    int pauseCount = 0;
};
