#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/Board.h"
#include "game/anim/MohoAnim.h"
#include "game/resources/ResourceRegistry.h"
#include "game/scene/SceneList.h"
#include "game/screens/ScreenState.h"
#include "game/screens/TitleScreen.h"
#include "tests/game/anim/AnimFixture.h"
#include "tests/game/resources/RegistryFixture.h"

// Writes down the music calls the screens make, one line each.
class MusicLog : public Vexa::MusicInterface {
public:
    void FadeIn(int id, int offset, double speed, bool noLoop) override {
        mCalls.push_back("fade in " + std::to_string(id) + " from " + std::to_string(offset) + " at " + Speed(speed) +
                         (noLoop ? " once" : " looping"));
    }
    void FadeOut(int id, bool stop, double speed) override {
        mCalls.push_back("fade out " + std::to_string(id) + " at " + Speed(speed) + (stop ? " and stop" : ""));
    }
    std::vector<std::string> Take() { return std::exchange(mCalls, {}); }
    std::vector<std::string> mCalls;

private:
    static std::string Speed(double speed) {
        char text[32];
        snprintf(text, sizeof text, "%g", speed);
        return text;
    }
};

// The running game's screens over a scratch "media" folder with a small picture for every name
// they load and one keyframe animation for every ".fb" file: a real board in the application's
// widget manager, the music replaced by a log, and the sounds played counted by id.
// The game screen is a stand-in (it is not what these tests look at); every screen the board
// builds is noted.
class ScreenTest : public ::testing::Test {
public:
    class App : public RegistryFixture::App {
    public:
        std::vector<int> Take() { return std::exchange(mSounds, {}); }
    };

    class TestBoard : public Board {
    public:
        TestBoard() : Board(nullptr) {}
        std::vector<int> mBuilt;

    protected:
        ScreenState* CreateScreen(int id) override {
            mBuilt.push_back(id);
            return id == SCREEN_GAME ? new ScreenState() : Board::CreateScreen(id);
        }
    };

protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zomlix-screens-XXXXXX";
        mRoot = mkdtemp(tmpl);
        mOldCwd = Vexa::GetWorkingDirectory();
        for (const char* name :
             {"global/black", "global/paw", "global/star", "global/spark", "global/smoke", "global/yellowstar",
              "global/OptionsText", "global/MusicText", "global/SoundEffectsText", "global/FullScreenText",
              "global/slider", "global/slider_thumb", "global/checkbox", "global/dialog_btn", "global/dialog",
              "TitleScreen/legal", "TitleScreen/QuillmothLogo", "TitleScreen/QMGames", "TitleScreen/presents",
              "TitleScreen/TitleScreenB", "HelpScreen/StoryBkg", "CreditsScreen/CreditsScreen"})
            WritePicture(name, 16, 8);
        for (const char* name : {"titlescreen/playgame", "titlescreen/help", "titlescreen/options",
                                 "titlescreen/exit", "HelpScreen/buttondone"})
            for (const char* look : {"", "over", "clicked"}) WritePicture(std::string(name) + look, 100, 40);
        WritePicture("global/glyphs", 8, 8);
        std::ofstream(mRoot + "/media/global/font1.txt")
            << "SetDefaultPointSize 10;\nCreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\n"
               "LayerSetImageMap Main ('A') ((0 0 8 8));\nLayerSetCharWidths Main ('A') (9);\n";
        AnimFolder scratch;
        for (const char* name : {"titlescreen/qmin.fb", "titlescreen/menuin.fb", "wipes/wipe1.fb"}) {
            Vexa::MakeDirectories(mRoot + "/media/" + Folder(name));
            std::filesystem::copy_file(scratch.Write("anim.fb", AnimText::Transform()), mRoot + "/media/" + name);
        }
        Vexa::SetWorkingDirectory(mRoot);

        mApp = std::make_unique<App>();
        mApp->mMusicInterface = mMusic = new MusicLog();
        mManager = mApp->GetWidgetManager();
        mManager->SetScreenSize(800, 600);
        mRegistry = std::make_unique<ResourceRegistry>(mApp.get());
        mPreviousRegistry = gResourceRegistry;
        gResourceRegistry = mRegistry.get();

        TheSceneList().mObjects.DeleteAll();
        PendingScreen = SCREEN_NONE;
        CurrentScreen = nullptr;
        MusicState = MUSIC_CHOICE_NONE;
        SlowMotion = FastForward = false;
        mBoard = std::make_unique<TestBoard>();
        mBoard->SetBounds(0, 0, 800, 600);
        mManager->AddChild(mBoard.get());
        mManager->SetFocusWidget(mBoard.get());
    }

    void TearDown() override {
        EXPECT_TRUE(mApp->mErrors.empty()) << mApp->mErrors.front();
        mManager->RemoveChild(mBoard.get());
        mBoard.reset();
        TheSceneList().mObjects.DeleteAll();
        PendingScreen = SCREEN_NONE;
        MusicState = MUSIC_CHOICE_NONE;
        SlowMotion = FastForward = false;
        gResourceRegistry = mPreviousRegistry;
        mRegistry.reset();
        mApp.reset();
        Vexa::SetWorkingDirectory(mOldCwd);
        std::filesystem::remove_all(mRoot);
    }

    // One frame with one update, as the application's loop runs it at normal speed.
    void Frame() {
        mManager->UpdateFrame();
        mManager->UpdateFrameFraction(1.0);
    }
    // Runs frames until the board has built the screen (at most `limit` frames); false if it never did.
    bool RunUntilBuilt(int id, int limit = 1000) {
        const size_t before = mBoard->mBuilt.size();
        for (int i = 0; i < limit; ++i) {
            Frame();
            for (size_t k = before; k < mBoard->mBuilt.size(); ++k)
                if (mBoard->mBuilt[k] == id) return true;
        }
        return false;
    }
    // Goes straight to a screen, without a wipe.
    void SwitchTo(int id) {
        PendingScreen = id;
        Frame();
    }
    template <class T>
    T* Screen() const {
        return dynamic_cast<T*>(CurrentScreen);
    }
    // The scene's wipes, by serial number, so that a wipe is counted once however long it lives.
    void NoteWipes(std::vector<int>& serials) const {
        for (BaseObject* o = TheSceneList().mObjects.Head(); o; o = o->Next())
            if (std::string(o->mName) == "Wipe" && std::find(serials.begin(), serials.end(), o->mSerial) == serials.end())
                serials.push_back(o->mSerial);
    }

    std::unique_ptr<App> mApp;
    MusicLog* mMusic = nullptr;
    Vexa::WidgetManager* mManager = nullptr;
    std::unique_ptr<ResourceRegistry> mRegistry;
    std::unique_ptr<TestBoard> mBoard;

private:
    // Files go into lower-case folders: the game names them in either case.
    void WritePicture(const std::string& name, int w, int h) {
        Vexa::MakeDirectories(mRoot + "/media/" + Folder(name));
        std::vector<uint32_t> px(size_t(w) * h, 0xFF204060);
        Vexa::ImageLib::WritePNG(mRoot + "/media/" + Folder(name) + name.substr(name.rfind('/')) + ".rc2", px.data(),
                                 w, h);
    }
    static std::string Folder(const std::string& name) {
        std::string folder = name.substr(0, name.rfind('/'));
        for (char& c : folder) c = char(std::tolower((unsigned char)c));
        return folder;
    }

    std::string mRoot, mOldCwd;
    ResourceRegistry* mPreviousRegistry = nullptr;
};
