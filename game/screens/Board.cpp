#include "game/screens/Board.h"

#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/platform/DebugOutput.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/PlayerData.h"
#include "game/resources/ResourceRegistry.h"
#include "game/scene/SceneList.h"
#include "game/screens/ScreenState.h"

Board* gBoard = nullptr;

namespace {

constexpr int kKeyF = 70;
constexpr int kKeyS = 83;

} // namespace

namespace {

const char* const kSharedImageNames[NUM_SHARED_IMAGES] = {
    "global/paw",       "global/star",      "global/spark",      "global/smoke",
    "global/yellowstar", "global/OptionsText", "global/MusicText", "global/SoundEffectsText",
    "global/FullScreenText", "global/slider", "global/slider_thumb", "global/checkbox",
    "global/dialog_btn",
};

} // namespace

Board::Board(GameApp* app) : mApp(app) {
    gBoard = this;
    mPauseCount = 0;
    // Read the player's file and write it straight back: the first run creates it with the defaults.
    LoadPlayerData();
    SavePlayerData();
    // Scene objects made during a frame cannot ask the registry (it is locked then): they take these.
    if (gResourceRegistry)
        for (int i = 0; i < NUM_SHARED_IMAGES; ++i) SharedImages[i] = gResourceRegistry->GetImage(kSharedImageNames[i]);
    // The logo screen is built on the first fixed update.
    PendingScreen = SCREEN_LOGO;
    // For development: ZOMLIX_START_SCREEN=5 (or 3, 6, 8) starts on that screen instead.
    if (const char* start = std::getenv("ZOMLIX_START_SCREEN")) {
        const int id = std::atoi(start);
        if (id == SCREEN_TITLE || id == SCREEN_GAME || id == SCREEN_HELP || id == SCREEN_CREDITS) PendingScreen = id;
    }
}

Board::~Board() {
    delete CurrentScreen;
    CurrentScreen = nullptr;
    FreePlayerData();
    if (gBoard == this) gBoard = nullptr;
}

void Board::AddPause() {
    Invalidate();
    ++mPauseCount;
}

void Board::ReleasePause() { --mPauseCount; }

void Board::ReleasePauseAndTakeFocus() {
    --mPauseCount;
    if (mWidgetManager) mWidgetManager->SetFocusWidget(this);
}

void Board::LockResourceRegistry() {
    if (gResourceRegistry) gResourceRegistry->locked = true;
}

void Board::UnlockResourceRegistry() {
    if (gResourceRegistry) gResourceRegistry->locked = false;
}

void Board::Tick() {
    if (mPauseCount > 0) return;
    Widget::Tick();
    if (PendingScreen != SCREEN_NONE) {
        // The old screen goes before the new one is built: the two never exist together.
        delete CurrentScreen;
        CurrentScreen = nullptr;
        Vexa::DebugOutputF("Screen %d\n", PendingScreen);
        CurrentScreen = CreateScreen(PendingScreen);
        PendingScreen = SCREEN_NONE;
        Invalidate();
    }
}

void Board::TickFraction(double fraction) {
    if (mPauseCount > 0) return;
    const float f = static_cast<float>(fraction);
    float dt = f * 0.01f;
    if (SlowMotion) dt = f * 0.0033333334f;
    else if (FastForward) dt = f * 0.02f;
    LockResourceRegistry();
    TheSceneList().UpdateAll(dt);
    if (CurrentScreen) CurrentScreen->Update(dt);
    // Each press and character is seen by one screen update only.
    TheSceneList().ForgetInput();
    UnlockResourceRegistry();
    // A scene at rest costs nothing: the board is redrawn (and the frame presented) only when the
    // scene would draw differently.
    if (SceneChanged()) Invalidate();
}

bool Board::SceneChanged() {
    mSignatureImage.mWidth = mWidth;
    mSignatureImage.mHeight = mHeight;
    mSignatureImage.Reset();
    {
        Vexa::Graphics g(&mSignatureImage);
        LockResourceRegistry();
        TheSceneList().DrawLayers(&g, 0, 199);
        TheSceneList().DrawLayers(&g, 200, 10000);
        UnlockResourceRegistry();
    }
    const uint64_t signature = mSignatureImage.GetSignature();
    const bool changed = !mHaveSignature || signature != mSceneSignature;
    mSceneSignature = signature;
    mHaveSignature = true;
    return changed;
}

void Board::Paint(Vexa::Graphics* g) {
    LockResourceRegistry();
    TheSceneList().DrawLayers(g, 0, 199);
    // Layers from 200 up (screen wipes) are drawn after every other widget.
    if (mWidgetManager) mWidgetManager->QueueOverlay(this, 2);
    UnlockResourceRegistry();
}

void Board::PaintOverlay(Vexa::Graphics* g) {
    LockResourceRegistry();
    TheSceneList().DrawLayers(g, 200, 10000);
    UnlockResourceRegistry();
}

void Board::KeyPressed(int key) {
    if (key == kKeyS) SlowMotion = true;
    else if (key == kKeyF) FastForward = true;
}

void Board::KeyReleased(int key) {
    if (key == kKeyS) SlowMotion = false;
    else if (key == kKeyF) FastForward = false;
}

void Board::CharTyped(int ch) { TheSceneList().AddTypedChar(ch); }

void Board::PointerMove(int x, int y) {
    TheSceneList().mMouseX = x;
    TheSceneList().mMouseY = y;
}

void Board::PointerDrag(int x, int y) { PointerMove(x, y); }

void Board::PointerDown(int x, int y, int code) {
    PointerMove(x, y);
    TheSceneList().SetButtonByClickCode(code, true);
}

void Board::PointerUp(int x, int y, int code) {
    PointerMove(x, y);
    TheSceneList().SetButtonByClickCode(code, false);
}
