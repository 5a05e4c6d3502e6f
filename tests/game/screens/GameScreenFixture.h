#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"
#include "game/screens/GameScreen.h"
#include "game/scene/HUDObject.h"
#include "game/resources/ResourceRegistry.h"
#include "game/screens/ScreenState.h"
#include "game/scene/SmokeParticle.h"
#include "game/scene/SparkParticle.h"
#include "game/scene/YellowStarParticle.h"
#include "tests/game/scene/ParticleFixture.h"
#include "tests/game/resources/RegistryFixture.h"

// A play screen over a small media folder of its own: plain pictures in the sizes the layout
// depends on (the letter grid is 269 x 86, drawn from 10 left of its position), three fonts
// whose every character advances 10 pixels, a flat tile animation and a word list the test
// writes. The random source is fixed (ParticleTest), the screen is stepped with a fixed dt and
// the mouse is set directly.
class GameScreenTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        UseWords("BEAR Big furry animal\n");
        gClickConsumed = false;
        PendingScreen = SCREEN_NONE;
        PointAt(0, 0, false);
        TheSceneList().ForgetInput();
    }
    void TearDown() override {
        mScreen.reset();
        ParticleTest::TearDown();
        mMedia.reset();
        PendingScreen = SCREEN_NONE;
        gClickConsumed = false;
        PointAt(0, 0, false);
        TheSceneList().ForgetInput();
    }

    GameScreen& Start() {
        mScreen = std::make_unique<GameScreen>();
        return *mScreen;
    }
    // One frame as the board runs it: the scene objects, then the screen.
    void Step(float dt = 0.01f) {
        TheSceneList().UpdateAll(dt);
        mScreen->Update(dt);
    }
    static void PointAt(int x, int y, bool leftDown) {
        TheSceneList().mMouseX = x;
        TheSceneList().mMouseY = y;
        TheSceneList().mLeftDown = leftDown;
    }
    // A point well inside the grid cell of `letter` ('A'..'Z', or '[' for the empty cell).
    static void PointAtLetter(char letter, bool leftDown) {
        const int cell = letter - 'A';
        PointAt(20 + 30 * (cell % 9) + 5, 350 + 29 * (cell / 9) + 10, leftDown);
    }
    // Moves onto a letter, presses and releases the button there, without letting time pass.
    void Click(char letter) {
        PointAtLetter(letter, false);
        Step(0);
        PointAtLetter(letter, true);
        Step(0);
        PointAtLetter(letter, false);
        Step(0);
    }
    // A press and its release both before the next update, as the board leaves them: the button
    // is up again, the press is remembered.
    static void Tap(char letter) {
        PointAtLetter(letter, true);
        TheSceneList().SetButtonByClickCode(1, true);
        TheSceneList().SetButtonByClickCode(1, false);
    }
    // One update that sees the remembered input, which the board then forgets.
    void StepWithInput(float dt = 0.01f) {
        Step(dt);
        TheSceneList().ForgetInput();
    }
    // Scene objects of one class (particle sprites share their particles' names).
    template <class T> static int CountOf() {
        int n = 0;
        for (BaseObject* o = TheSceneList().mObjects.Head(); o; o = o->Next()) n += dynamic_cast<T*>(o) != nullptr;
        return n;
    }
    std::vector<int>& Sounds() { return mMedia->mApp.mSounds; }

    // A fresh media folder and registry (which keeps what it has read) with this word list.
    void UseWords(const std::string& text) {
        mScreen.reset();
        mMedia.reset();
        mMedia = std::make_unique<RegistryFixture>();
        WriteMedia();
        std::string bytes = text;
        for (char& c : bytes) c = char(c ^ 0x3B);
        std::ofstream("media/level1/wordlist.fb", std::ios::binary) << bytes;
    }

    std::unique_ptr<RegistryFixture> mMedia;
    std::unique_ptr<GameScreen> mScreen;

private:
    static void Picture(const std::string& name, int w, int h) {
        std::vector<uint32_t> px(size_t(w) * h, 0xFF808080);
        Vexa::ImageLib::WritePNG("media/" + name + ".rc2", px.data(), w, h);
    }
    static void Font(const std::string& name) {
        std::string chars, rects, widths;
        for (int c = 32; c < 127; ++c) {
            if (c == '\'' || c == '\\') continue;
            chars += std::string(" '") + char(c) + "'";
            rects += " (0 0 8 8)";
            widths += " 10";
        }
        std::ofstream("media/level1/" + name)
            << "SetDefaultPointSize 10;\nCreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\n"
            << "LayerSetImageMap Main (" << chars << ") (" << rects << ");\n"
            << "LayerSetCharWidths Main (" << chars << ") (" << widths << ");\n";
    }
    static void WriteMedia() {
        Vexa::MakeDirectories("media/level1");
        Vexa::MakeDirectories("media/Global");
        for (const char* name : {"TavviGameScreen", "shadow", "GameOver", "PoorTavvi", "BetterDays", "GameOverText",
                                 "black", "TheWordWas", "YourScoreWas", "scorebkg"})
            Picture(std::string("level1/") + name, 8, 8);
        Picture("level1/Letters", 269, 86);
        Picture("level1/LetterBorder", 26, 32);
        Picture("level1/blankout", 26, 32);
        Picture("level1/blanksquare", 56, 56);
        Picture("level1/fuse", 12, 12);
        Picture("level1/idle1", 70, 70);
        Picture("level1/laydown", 70, 50);
        Picture("level1/laylook", 110, 20);
        Picture("level1/walk", 80, 40);
        Picture("level1/glyphs", 8, 8);
        for (const char* look : {"", "over", "clicked"}) Picture(std::string("Global/quit") + look, 40, 20);
        for (const char* font : {"font2.txt", "font3.txt", "font5.txt"}) Font(font);
        std::string anim = "frame_range 0 30\n}\n";
        for (char& c : anim) c = char(c ^ 0x3B);
        std::ofstream("media/level1/tilein.fb", std::ios::binary) << anim;
    }
};
