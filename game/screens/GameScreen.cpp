#include "game/screens/GameScreen.h"

#include "framework/app/VexaAppBase.h"
#include "framework/widgets/Widget.h"
#include "game/scene/Factory.h"
#include "game/scene/FontObject.h"
#include "game/scene/HUDObject.h"
#include "game/core/Helpers.h"
#include "game/anim/MohoAnim.h"
#include "game/resources/ResourceRegistry.h"
#include "game/scene/WipeObject.h"

bool gClickConsumed = false;

namespace {

// A sprite of the play screen: top-left anchor, natural size, the whole image.
HUDObject* Sprite(const char* name, const char* image, int layer, float x, float y, bool visible = true) {
    auto* sprite = new HUDObject(name, image, layer, x, y, 0, 1.0f, 1.0f, 0, -1, -1, -1, -1);
    sprite->mVisible = visible;
    return sprite;
}

// A hidden picture of the game-over sequence, centred on (x, y).
HUDObject* CentredPicture(const char* name, const char* image, int layer, float x, float y) {
    HUDObject* sprite = Sprite(name, image, layer, x, y, false);
    sprite->mAnchor = {0, 0, 0};
    return sprite;
}

FontObject* Text(const char* name, const char* font, int layer, const char* text, float x, float y,
                 float scale = 1.0f) {
    return new FontObject(name, font, layer, text, x, y, 0, scale, scale, scale);
}

template <class... Objects> void DeleteEach(Objects*... objects) { (delete objects, ...); }

} // namespace

GameScreen::GameScreen() {
    DebugTrace("Init GameScreen...");
    CreatePlayfield();
    CreateGameOverPictures();
    CreateTexts();
    mTileAnim = new MohoAnim("media\\level1\\tilein.fb");
    CreateLetterSlots();
    mQuitButton = MakeButton("BUTTON", "Global/quit", 690, 555, kQuitButtonId, this);
    BuildFuse();

    mScoreText->SetText("%06d", mScore);
    mWords.ReadAndShuffle("level1\\wordlist.fb");
    if (mWords.IsEmpty()) {
        // Without a word there is nothing to play: say so plainly and end, as for any other
        // missing piece of the game's data. The screen stays still meanwhile.
        mPlayState = NO_WORD;
        if (Vexa::VexaAppBase* app = Vexa::gVexaApp) {
            app->ShowFatalError("The word list (media\\level1\\wordlist.fb) holds no word that can be played.\n"
                                "Zomlix! cannot start a game without one.");
            app->Shutdown();
        }
    } else {
        NewWord();
        mPlayState = PLAYING;
    }
    DebugTrace("Done.");
}

void GameScreen::CreatePlayfield() {
    mBackground = Sprite("backdrop", "level1/TavviGameScreen", 0, 0, 0);
    mLetterGrid = Sprite("backdrop", "level1/Letters", 0, 20, 350);
    // A cell spans 30 pixels from 10 left of its column (the +10 of the cell formula), so the
    // first column starts 10 pixels left of the grid's position: the picture starts there too,
    // and every letter, A, J and S included, sits centred in the cell that picks it.
    mLetterGrid->mOffsetX = -kGridLead;
    mBorder = Sprite("backdrop", "level1/LetterBorder", 0, 0, 350);
    CentreOnCell(mBorder);
    mPetShadow = Sprite("pShadow", "level1/shadow", 0, 0, 0);
    mPetShadow->mAlpha = 0.7f;
    mPetIdle = Sprite("idle1", "level1/idle1", 0, 200, 480);
    mPetLayDown = Sprite("laydown", "level1/laydown", 0, 200, 480, false);
    mPetLayLook = Sprite("laylook", "level1/laylook", 0, 200, 480, false);
    mPetWalk = Sprite("walk", "level1/walk", 0, 200, 480, false);
    mPet = new Pet(mPetIdle, mPetLayDown, mPetLayLook, mPetWalk, mPetShadow);
}

void GameScreen::CreateGameOverPictures() {
    mGameOverBkg = CentredPicture("pGameOverBkg", "level1/GameOver", 50, 400, 300);
    mPoorTavvi = CentredPicture("pPoorTavvi", "level1/PoorTavvi", 51, 400, 200);
    mBetterDays = CentredPicture("pBetterDay", "level1/BetterDays", 51, 400, 300);
    mGameOverText = CentredPicture("pGameOverText", "level1/GameOverText", 56, 400, 200);
    mBlack = CentredPicture("pBlack", "level1/black", 55, 400, 300);
    mBlack->mScale = {100.0f, 100.0f, 0};
    mTheWordWas = CentredPicture("pTheWordWas", "level1/TheWordWas", 55, 400, 280);
    mYourScoreWas = CentredPicture("pYourScoreWas", "level1/YourScoreWas", 55, 400, 400);
}

void GameScreen::CreateTexts() {
    mClueText = Text("scorefont", "level1/font5.txt", 5, "000000", 400, 320);
    mClueText->mShadow = 2;
    // The plate goes between the clue and the score, so the score is drawn over it.
    mScorePlate = Sprite("scorebkg", "level1/scorebkg", 0, 500, 50);
    mScoreText = Text("scorefont", "level1/font3.txt", 5, "000000", 700, 100);
    mScoreText->mJustify = FontObject::JUSTIFY_RIGHT;
    mScoreText->mBlue = 60.0f / 255.0f;
    mScoreText->mShadow = 2;
    mFinalScoreText = Text("scorefont2", "level1/font2.txt", 55, "x", 400, 470);
    mFinalScoreText->mJustify = FontObject::JUSTIFY_CENTER;
    mFinalScoreText->mVisible = false;
    mMissedWordText = Text("pFont3", "level1/font2.txt", 55, "x", 400, 360, 0.5f);
    mMissedWordText->mJustify = FontObject::JUSTIFY_CENTER;
    mMissedWordText->mVisible = false;
}

void GameScreen::CreateLetterSlots() {
    for (int i = 0; i < kSlots; ++i) {
        mTiles[i] = Sprite("blanks", "level1/blanksquare", 0, 0, 350, false);
        mLetters[i] = Text("font3", "level1/font2.txt", 10, "test", 400, 280, 2.0f);
        mLetters[i]->mVisible = false;
    }
    for (HUDObject*& mark : mUsedMarks) {
        mark = Sprite("pBlankOut", "level1/blankout", 1, 0, 0, false);
        CentreOnCell(mark);
    }
}

GameScreen::~GameScreen() {
    DebugTrace("Freeing GameScreen...");
    DeleteButton(mQuitButton);
    for (int i = 0; i < mFuseCount; ++i) delete mFuseSegments[i];
    for (HUDObject* mark : mUsedMarks) delete mark;
    for (int i = 0; i < kSlots; ++i) {
        delete mTiles[i];
        delete mLetters[i];
    }
    delete mTileAnim;
    delete mPet;
    DeleteEach(mBackground, mLetterGrid, mBorder, mPetShadow, mPetIdle, mPetLayDown, mPetLayLook, mPetWalk,
               mGameOverBkg, mPoorTavvi, mBetterDays, mGameOverText, mBlack, mTheWordWas, mYourScoreWas, mClueText,
               mScorePlate, mScoreText, mFinalScoreText, mMissedWordText);
}

void GameScreen::Update(float dt) {
    switch (mPlayState) {
    case PLAYING:
        FuseStep(dt);
        break;
    case WORD_SOLVED:
        Scoring(dt);
        break;
    case NO_WORD:
        break;
    default:
        GameOverStep(dt);
        break;
    }
}

void GameScreen::OnButtonReleased(int id) {
    if (id == kQuitButtonId) LeaveToTitle();
}

void GameScreen::LeaveToTitle() {
    if (mLeaving) return;
    mLeaving = true;
    new WipeObject(1, SCREEN_TITLE, 0, 1.5f, 0, 1.5f);
}

void GameScreen::PlaySound(int id) {
    if (Vexa::gVexaApp) Vexa::gVexaApp->PlaySoundById(id);
}

void GameScreen::NewWord() {
    mFuseLevel = mFuseTarget = mFuseMax = 100;
    mBurnRate = 1.0f;
    mBorder->mVisible = true;

    WordItem* item = mWords.NextWord();
    // The row has 15 tiles: a longer word is played by its first 15 letters (the list refuses
    // such words, so this only guards the tiles).
    BoundedCopy(item ? item->word : "", mCurrentWord, kSlots);
    mWordLength = StringLength(mCurrentWord);
    mMissedWordText->SetText("%s", mCurrentWord);
    const int clueWidth = mClueText->SetText("%s", item ? item->clue : "");
    mClueText->mPos.x = float(400 - clueWidth / 2);

    for (int i = 0; i < kSlots; ++i) {
        mTiles[i]->mVisible = false;
        mLetters[i]->mVisible = false;
    }
    // Tiles 60 pixels apart, centred on x 400 (30 pixels left of it for even lengths), flying in
    // one after the other.
    const int start = 370 - (mWordLength / 2) * 60;
    for (int i = 0; i < mWordLength; ++i) {
        HUDObject* tile = mTiles[i];
        tile->mVisible = true;
        tile->mPos.x = float(start + 60 * i - 375);
        tile->mPos.y = -70;
        tile->Attach(mTileAnim, 0, 30, 0.3f * float(i + 1), 2.0f, false);
        FontObject* letter = mLetters[i];
        letter->SetText("%c", mCurrentWord[i]);
        letter->mPos.x = tile->mPos.x + 400;
        letter->mPos.y = tile->mPos.y + 325;
        letter->mJustify = FontObject::JUSTIFY_CENTER;
    }

    for (HUDObject* mark : mUsedMarks) mark->mVisible = false;
    mMarksUsed = 0;
    ShowFuse();
}
