#include "game/screens/GameScreen.h"

#include "framework/graphics/Image.h"
#include "game/scene/FontObject.h"
#include "game/scene/HUDObject.h"
#include "game/core/Helpers.h"
#include "game/scene/SceneList.h"
#include "game/scene/StarParticle.h"
#include "game/core/Truncate.h"

namespace {

constexpr int kColumns = 9;
constexpr int kRows = 3;
constexpr int kLetterCells = 26;  // the ninth cell of the last row is empty

} // namespace

int GameScreen::CellAt(int x, int y, bool& onGrid) const {
    onGrid = mLetterGrid->HitTest(x, y);
    if (!onGrid) return -1;
    const int dx = TruncToInt(float(x) - mLetterGrid->mPos.x);
    const int dy = TruncToInt(float(y) - mLetterGrid->mPos.y);
    const int column = (dx + 10) / 30;
    const int row = dy / 29;
    // The empty cell, and the strip right of or below the cells of a picture larger than the
    // grid (which would otherwise name a letter of the next row or no letter at all).
    if (column >= kColumns || row >= kRows) return -1;
    const int cell = column + kColumns * row;
    return cell < kLetterCells ? cell : -1;
}

void GameScreen::CellCorner(int cell, float& x, float& y) const {
    x = mLetterGrid->mPos.x - 3 + float(30 * (cell % kColumns));
    y = mLetterGrid->mPos.y - 6 + float(29 * (cell / kColumns));
}

void GameScreen::CentreOnCell(HUDObject* frame) {
    // A cell's centre lies (8, 20) from its corner: 15 - 10 + 3 across, 14 + 6 down.
    const int w = frame->mImage ? frame->mImage->mWidth : 0;
    const int h = frame->mImage ? frame->mImage->mHeight : 0;
    frame->mOffsetX = 8 - w / 2;
    frame->mOffsetY = 20 - h / 2;
}

void GameScreen::LetterClick() {
    const SceneList& scene = TheSceneList();
    // Presses since the last update come first, each a click of its own: a quick tap presses and
    // releases the button before this update could see it held. Typed letters are clicks on
    // their cells.
    for (int i = 0; i < scene.mPressCount && mPlayState == PLAYING; ++i) {
        bool onGrid = false;
        const int cell = CellAt(scene.mPresses[i].x, scene.mPresses[i].y, onGrid);
        if (cell < 0) continue;
        gClickConsumed = true;
        PickCell(cell);
    }
    for (int i = 0; i < scene.mTypedCount && mPlayState == PLAYING; ++i) {
        const int ch = scene.mTyped[i];
        if (ch >= 'a' && ch <= 'z') PickCell(ch - 'a');
        else if (ch >= 'A' && ch <= 'Z') PickCell(ch - 'A');
    }
    // A button seen up ends the click that set the flag, wherever the pointer is: a release off
    // the grid must not swallow the next press.
    if (!scene.mLeftDown) gClickConsumed = false;
    if (mPlayState != PLAYING) return;

    mBorder->mVisible = false;
    bool onGrid = false;
    const int cell = CellAt(scene.mMouseX, scene.mMouseY, onGrid);
    if (!onGrid || cell < 0) return;
    CellCorner(cell, mBorder->mPos.x, mBorder->mPos.y);
    mBorder->mVisible = true;

    // Pressed elsewhere and moved onto a letter with the button held: that letter is chosen.
    if (!scene.mLeftDown || gClickConsumed) return;
    gClickConsumed = true;
    PickCell(cell);
}

void GameScreen::PickCell(int cell) {
    MarkUsed(cell);
    const bool found = Reveal(char('A' + cell));

    int revealed = 0;
    for (int i = 0; i < mWordLength; ++i)
        if (mLetters[i]->mVisible) ++revealed;
    if (revealed == mWordLength) {
        mPlayState = WORD_SOLVED;
        mPauseTimer = 0;
        mBorder->mVisible = false;
    }

    if (!found) {
        // No tile left to show for this letter: it costs ten seconds of fuse, but never all of it.
        PlaySound(1);
        mFuseTarget -= 10;
        if (mFuseTarget < 0.5f) mFuseTarget = 0.5f;
    }
}

void GameScreen::MarkUsed(int cell) {
    HUDObject* mark = mUsedMarks[mMarksUsed];
    CellCorner(cell, mark->mPos.x, mark->mPos.y);
    mark->mVisible = true;
    // After the 26th click the last mark moves to each further cell clicked.
    if (mMarksUsed < kMarks - 1) ++mMarksUsed;
}

bool GameScreen::Reveal(char letter) {
    bool found = false;
    for (int i = 0; i < mWordLength; ++i) {
        FontObject* shown = mLetters[i];
        if (mCurrentWord[i] != letter || shown->mVisible) continue;
        if (!found) PlaySound(2);
        found = true;
        // A tile still waiting to fly in must not show itself over its letter later on.
        mTiles[i]->mVisible = false;
        mTiles[i]->mCursor.pendingShow = false;
        shown->mVisible = true;
        for (int n = 0; n < 20; ++n) {
            const float x = shown->mPos.x + 20 - RandomFloat(-30, 30);
            const float y = shown->mPos.y + 20 - RandomFloat(40, 0);
            const float angle = RandomFloat(0, 360);
            auto* heart = new StarParticle(x, y, shown->mPos.z, angle);
            // Warm tints only: reds, pinks, corals and golds, never olive or grey.
            const float red = RandomFloat(0.85f, 1);
            const float green = RandomFloat(0.25f, 0.8f);
            const float blue = RandomFloat(0.3f, 0.75f);
            heart->mSprite->mRed = red;
            heart->mSprite->mGreen = green;
            heart->mSprite->mBlue = blue;
        }
    }
    return found;
}
