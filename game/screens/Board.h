#pragma once

#include <cstdint>

#include "framework/graphics/SignatureImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/scene/SharedImages.h"
#include "game/screens/PauseHost.h"

class GameApp;
class ScreenState;


// The root game widget: covers the window, owns the current screen and switches screens, drives
// the scene objects and the screen once per frame, draws the scene around the other widgets (only
// when a frame would differ from the last) and mirrors the mouse into the scene list.
class Board : public Vexa::Widget, public Vexa::ButtonListener, public PauseHost {
public:
    explicit Board(GameApp* app);
    ~Board() override;

    // Pausing stops screen switches and scene updates until every pause is released.
    void AddPause() override;
    void ReleasePause() override;
    void ReleasePauseAndTakeFocus() override;
    bool IsPaused() const { return mPauseCount > 0; }

    void Tick() override;
    void TickFraction(double fraction) override;
    void Paint(Vexa::Graphics* g) override;
    void PaintOverlay(Vexa::Graphics* g) override;
    void KeyPressed(int key) override;
    void KeyReleased(int key) override;
    // Typed characters go to the screens through the scene list, like the mouse.
    void CharTyped(int ch) override;
    void PointerMove(int x, int y) override;
    void PointerDrag(int x, int y) override;
    using Widget::PointerDown;
    using Widget::PointerUp;
    void PointerDown(int x, int y, int code) override;
    void PointerUp(int x, int y, int code) override;

    // Whether drawing the scene now would give other pixels than when this was last asked: the
    // drawing requests it would make are compared, not the pixels (true the first time).
    bool SceneChanged();

    GameApp* mApp = nullptr;
    int mPauseCount = 0;

protected:
    // Builds the screen a PendingScreen value names; null for values that name none.
    virtual ScreenState* CreateScreen(int id);
    // The resource registry refuses by-name requests while the scene is updated or drawn: scene
    // objects and screens take their resources in their constructors.
    virtual void LockResourceRegistry();
    virtual void UnlockResourceRegistry();

private:
    Vexa::SignatureImage mSignatureImage{0, 0};
    uint64_t mSceneSignature = 0;
    bool mHaveSignature = false;
};

// The board, for the screens and the options dialog.
extern Board* gBoard;
