/*
 * Shared fixture that gives tests a ResourceRegistry working over a scratch media folder. The
 * constructor writes two PNG pictures and a font script into a temporary folder and makes that
 * folder the working directory. It then builds a registry over the recording App and installs it
 * as gResourceRegistry. The destructor undoes these steps in reverse order and removes the folder.
 * Copying is deleted because two copies would each restore and delete the same state.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"
#include "game/resources/ResourceRegistry.h"

// A running game's registry over a scratch "media" folder: the working folder is moved beside
// it, and the registry is the game's own for the fixture's life. Holds the picture
// "Sprites/Ball.rc2" (30 x 10) and the font "Fonts/Small.txt" (glyph 'A' advancing 9).
class RegistryFixture {
public:
    // Overrides the fatal-error, sound and shutdown hooks to record each call instead of acting on
    // it, so tests can check what was asked for.
    class App : public Vexa::VexaAppBase {
    public:
        App() { mSingleInstanceEnabled = false; }
        void ShowFatalError(const std::string& text) override { mErrors.push_back(text); }
        void PlaySoundById(int id) override { mSounds.push_back(id); }
        void Shutdown() override { ++mShutdowns; }
        std::vector<std::string> mErrors;
        std::vector<int> mSounds;
        int mShutdowns = 0;
    };

    RegistryFixture() {
        char tmpl[] = "/tmp/zomlix-objects-XXXXXX";
        mRoot = mkdtemp(tmpl);
        mOldCwd = Vexa::GetWorkingDirectory();
        Vexa::MakeDirectories(mRoot + "/media/Sprites");
        Vexa::MakeDirectories(mRoot + "/media/Fonts");
        WritePng(mRoot + "/media/Sprites/Ball.rc2", 30, 10);
        WritePng(mRoot + "/media/Fonts/glyphs.rc2", 8, 8);
        // The script names glyphs.rc2 with no folder, the picture written beside it, and maps
        // glyph A onto its whole 8 x 8 area.
        std::ofstream(mRoot + "/media/Fonts/Small.txt")
            << "SetDefaultPointSize 10;\nCreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\n"
               "LayerSetImageMap Main ('A') ((0 0 8 8));\nLayerSetCharWidths Main ('A') (9);\n";
        Vexa::SetWorkingDirectory(mRoot);
        mRegistry = std::make_unique<ResourceRegistry>(&mApp);
        mPrevious = gResourceRegistry;
        // Keeps the previous global so the destructor can put it back.
        gResourceRegistry = mRegistry.get();
    }
    ~RegistryFixture() {
        // The global is restored before the registry is destroyed, so gResourceRegistry never
        // points at a freed object.
        gResourceRegistry = mPrevious;
        mRegistry.reset();
        Vexa::SetWorkingDirectory(mOldCwd);
        std::system(("rm -rf " + mRoot).c_str());
    }
    RegistryFixture(const RegistryFixture&) = delete;
    RegistryFixture& operator=(const RegistryFixture&) = delete;

    App mApp;
    std::unique_ptr<ResourceRegistry> mRegistry;

private:
    static void WritePng(const std::string& path, int w, int h) {
        // Every pixel gets the same value, so the pictures differ only in size.
        std::vector<uint32_t> px(size_t(w) * h, 0xFF336699);
        Vexa::ImageLib::WritePNG(path, px.data(), w, h);
    }
    std::string mRoot, mOldCwd;
    ResourceRegistry* mPrevious = nullptr;
};
