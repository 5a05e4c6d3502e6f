#pragma once

#include "framework/widgets/ButtonListener.h"
#include "game/screens/Pet.h"
#include "game/screens/ScreenState.h"
#include "game/data/WordList.h"

class FontObject;
class HUDObject;
class MohoAnim;

namespace Vexa {
class Widget;
}

// Set while the left button stays down after a letter click, so that holding the button chooses
// one letter only; cleared when the button is seen up over the grid. Shared by every game screen.
extern bool gClickConsumed;

// The game itself: a word as a row of tiles under its clue, the alphabet grid to click letters
// on, the fuse burning towards the bomb, the points the unburnt fuse earns, and the game-over
// sequence once the bomb goes off. Everything it shows is made by the constructor and only
// shown, hidden, moved or faded afterwards.
class GameScreen : public ScreenState, public Vexa::ButtonListener {
public:
    enum PlayStateId : int {
        NO_WORD = 0,  // the word list gave nothing to play: the screen stays still
        PLAYING = 1,
        WORD_SOLVED = 2,
        EXPLOSION = 3,
        CONSOLATION = 4,
        WAIT = 5,
        DARKEN = 6,
        WORD_CAPTION = 7,
        MISSED_WORD = 8,
        SCORE_CAPTION = 9,
        FINAL_SCORE = 10,
        HOLD = 11,
        LEAVING = 12,
    };
    static constexpr int kSlots = 15;       // letter tiles: the longest word that can be shown
    static constexpr int kMarks = 26;       // one mark per grid cell that can be clicked
    static constexpr int kMaxFuse = 1030;   // room for the fuse's segments
    static constexpr int kQuitButtonId = 1;
    static constexpr int kGridLead = 10;    // how far the first cell reaches left of the grid's position

    GameScreen();
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    void Update(float dt) override;
    // The quit button: back to the title without a game-over sequence.
    void OnButtonReleased(int id) override;

    // Takes the next word, lays out its tiles and letters and refills the fuse.
    void NewWord();
    // Shows as many fuse segments as the fuse level stands for.
    void ShowFuse();
    // Where the burning effects start: 16, 13 from the sprite at the fuse's tip.
    void TipPosition(float& x, float& y, float& z) const;

    // Play pieces, in creation order.
    HUDObject* mBackground = nullptr;
    HUDObject* mLetterGrid = nullptr;
    HUDObject* mBorder = nullptr;
    HUDObject* mPetShadow = nullptr;
    HUDObject* mPetIdle = nullptr;
    HUDObject* mPetLayDown = nullptr;
    HUDObject* mPetLayLook = nullptr;
    HUDObject* mPetWalk = nullptr;
    HUDObject* mGameOverBkg = nullptr;
    HUDObject* mPoorTavvi = nullptr;
    HUDObject* mBetterDays = nullptr;
    HUDObject* mGameOverText = nullptr;
    HUDObject* mBlack = nullptr;
    HUDObject* mTheWordWas = nullptr;
    HUDObject* mYourScoreWas = nullptr;
    FontObject* mClueText = nullptr;
    HUDObject* mScorePlate = nullptr;
    FontObject* mScoreText = nullptr;
    FontObject* mFinalScoreText = nullptr;
    FontObject* mMissedWordText = nullptr;
    MohoAnim* mTileAnim = nullptr;
    HUDObject* mTiles[kSlots] = {};
    FontObject* mLetters[kSlots] = {};
    HUDObject* mUsedMarks[kMarks] = {};
    Vexa::Widget* mQuitButton = nullptr;
    HUDObject* mFuseSegments[kMaxFuse] = {};
    int mFuseCount = 0;

    int mPlayState = NO_WORD;
    char mCurrentWord[101] = {};
    int mWordLength = 0;
    int mScore = 0;
    int mMarksUsed = 0;
    float mFuseLevel = 0;
    float mFuseTarget = 0;
    float mFuseMax = 100;
    float mBurnRate = 1.0f;
    float mStepTimer = 0;
    float mPauseTimer = 0;
    float mBounce = 0;
    // Time towards the next spawn of the fuse's and the explosion's particles.
    float mSpawnClock = 0;
    int mExplosionSpawns = 0;
    WordList mWords;
    // The pet beside the grid, over the four sheets and the shadow above.
    Pet* mPet = nullptr;
    // A wipe back to the title is on its way: no second one.
    bool mLeaving = false;

    // How many particle spawns dt brings: sixty a second, whatever the display's frame rate, so
    // every screen shows the density a 60 Hz one does.
    int SpawnsDue(float dt);

private:
    void CreatePlayfield();
    void CreateGameOverPictures();
    void CreateTexts();
    void CreateLetterSlots();
    void BuildFuse();

    void FuseStep(float dt);
    // Clicks remembered since the last update, typed letters, then the pointer over the grid.
    void LetterClick();
    // The letter cell (0..25) under a point, or -1; onGrid tells whether the point is on the grid.
    int CellAt(int x, int y, bool& onGrid) const;
    // Where the border and the used mark go for a cell.
    void CellCorner(int cell, float& x, float& y) const;
    // Chooses the letter of a cell: marks it used, reveals its tiles or costs fuse.
    void PickCell(int cell);
    // The border and the marks are placed at a cell's corner; their pixel offset centres their
    // pictures on the cell itself.
    static void CentreOnCell(HUDObject* frame);
    // Shows the next used mark over a cell.
    void MarkUsed(int cell);
    // Reveals every hidden tile of `letter`; whether there was one.
    bool Reveal(char letter);
    void Scoring(float dt);
    void GameOverStep(float dt);
    void MakeExplosionSmoke(float dt);
    // Starts the wipe back to the title, once.
    void LeaveToTitle();
    void PlaySound(int id);
};
