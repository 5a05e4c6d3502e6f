#pragma once

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

class GameApp;
class ScreenState;

namespace Vexa {
class Image;
}

// Images every screen and scene object may use, fetched once by the board (in this order).
enum SharedImageId : int {
    IMAGE_PAW,
    IMAGE_STAR,
    IMAGE_SPARK,
    IMAGE_SMOKE,
    IMAGE_YELLOWSTAR,
    IMAGE_OPTIONS_TEXT,
    IMAGE_MUSIC_TEXT,
    IMAGE_SOUND_EFFECTS_TEXT,
    IMAGE_FULL_SCREEN_TEXT,
    IMAGE_SLIDER,
    IMAGE_SLIDER_THUMB,
    IMAGE_CHECKBOX,
    IMAGE_DIALOG_BTN,
    NUM_SHARED_IMAGES
};
extern Vexa::Image* SharedImages[NUM_SHARED_IMAGES];

// The root game widget: covers the window, owns the current screen and switches screens, drives
// the scene objects and the screen once per frame, draws the scene around the other widgets and
// mirrors the mouse into the scene list.
class Board : public Vexa::Widget, public Vexa::ButtonListener {
public:
    explicit Board(GameApp* app);
    ~Board() override;

    // Pausing stops screen switches and scene updates until every pause is released.
    void AddPause();
    void ReleasePause();
    void ReleasePauseAndTakeFocus();
    bool IsPaused() const { return mPauseCount > 0; }

    void Tick() override;
    void TickFraction(double fraction) override;
    void Paint(Vexa::Graphics* g) override;
    void PaintOverlay(Vexa::Graphics* g) override;
    void KeyPressed(int key) override;
    void KeyReleased(int key) override;
    void PointerMove(int x, int y) override;
    void PointerDrag(int x, int y) override;
    using Widget::PointerDown;
    using Widget::PointerUp;
    void PointerDown(int x, int y, int code) override;
    void PointerUp(int x, int y, int code) override;

    GameApp* mApp = nullptr;
    int mPauseCount = 0;

protected:
    // Builds the screen a PendingScreen value names; null for values that name none.
    virtual ScreenState* CreateScreen(int id);
    // The resource registry refuses by-name requests while the scene is updated or drawn: scene
    // objects and screens take their resources in their constructors.
    virtual void LockResourceRegistry();
    virtual void UnlockResourceRegistry();
};

// The board, for the screens and the options dialog.
extern Board* gBoard;
