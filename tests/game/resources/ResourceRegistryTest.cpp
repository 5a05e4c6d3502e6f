/*
 * Tests ResourceRegistry, whose lookups by name load images, fonts and raw data on first request
 * and return the same object afterwards. The fixture writes an 8 x 8 PNG twice, a font script, a
 * 3,000,000-byte data file and an empty one under a temporary media folder, changes into that
 * folder, and builds a registry over RecordingApp, which keeps fatal error texts instead of
 * showing them. Tests cover name normalisation, a name first requested as a different kind, and
 * the working folder being left unchanged. They also cover how errors are reported and that a
 * locked registry ends the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"
#include "game/resources/ResourceRegistry.h"

namespace {

class RecordingApp : public Vexa::VexaAppBase {
public:
    RecordingApp() { mSingleInstanceEnabled = false; }
    void ShowFatalError(const std::string& text) override { mErrors.push_back(text); }
    std::vector<std::string> mErrors;
};

class ResourceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zomlix-registry-XXXXXX";
        root = mkdtemp(tmpl);
        oldCwd = Vexa::GetWorkingDirectory();
        Vexa::MakeDirectories(root + "/media/Global");
        Vexa::MakeDirectories(root + "/media/level1");
        std::vector<uint32_t> px(8 * 8, 0xFF336699);
        std::vector<uint8_t> png;
        Vexa::ImageLib::EncodePNG(px.data(), 8, 8, png);
        std::ofstream(root + "/media/Global/Paw.rc2", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(root + "/media/Global/glyphs.rc2", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(root + "/media/Global/font1.txt")
            << "SetDefaultPointSize 10;\nCreateLayer Main;\nLayerSetImage Main 'glyphs.rc2';\n"
               "LayerSetImageMap Main ('A') ((0 0 8 8));\nLayerSetCharWidths Main ('A') (9);\n";
        std::ofstream(root + "/media/level1/words.fb", std::ios::binary) << std::string(3000000, 'w');
        // An empty file, so that a present zero-byte resource can be told apart from a missing
        // one.
        std::ofstream(root + "/media/level1/empty.fb", std::ios::binary);
        Vexa::SetWorkingDirectory(root);
        registry = std::make_unique<ResourceRegistry>(&app);
    }
    void TearDown() override {
        registry.reset();
        Vexa::SetWorkingDirectory(oldCwd);
        std::system(("rm -rf " + root).c_str());
    }
    RecordingApp app;
    std::string root, oldCwd;
    std::unique_ptr<ResourceRegistry> registry;
};

TEST_F(ResourceRegistryTest, LoadsEachNameOnceWhateverItsCaseAndSlashes) {
    Vexa::Image* paw = registry->GetImage("global/paw");
    ASSERT_NE(paw, nullptr);
    EXPECT_EQ(paw->GetWidth(), 8);
    EXPECT_EQ(registry->GetImage("global/paw"), paw);
    // Upper case and backslashes name the same entry as "global/paw", so the registry keeps one
    // resource.
    EXPECT_EQ(registry->GetImage("GLOBAL\\PAW"), paw);
    EXPECT_EQ(registry->resources.Count(), 1);
    EXPECT_EQ(Vexa::GetWorkingDirectory(), root);
    EXPECT_TRUE(app.mErrors.empty());
}

TEST_F(ResourceRegistryTest, ANameFirstRequestedAsAnotherKindGivesNothing) {
    ASSERT_NE(registry->GetImage("global/paw"), nullptr);
    // The entry made as an image is neither reused nor replaced for another kind, and the count
    // stays at 1.
    EXPECT_EQ(registry->GetFont("global/paw"), nullptr);
    EXPECT_EQ(registry->GetData("Global/Paw"), nullptr);
    EXPECT_EQ(registry->resources.Count(), 1);
}

TEST_F(ResourceRegistryTest, FontsAndDataLoadAndLeaveTheWorkingFolderAlone) {
    Vexa::ImageFont* font = registry->GetFont("global/font1.txt");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsLoaded());
    // Two A glyphs advancing 9 each give 18.
    EXPECT_EQ(font->StringWidth("AA"), 18);
    EXPECT_EQ(Vexa::GetWorkingDirectory(), root);

    EXPECT_EQ(registry->GetDataSize("level1/words.fb"), 0);  // not asked for yet: not loaded
    EXPECT_EQ(registry->resources.Count(), 1);
    unsigned char* words = registry->GetData("level1\\WORDS.fb");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(registry->GetDataSize("level1/words.fb"), 3000000);  // no fixed buffer limit
    EXPECT_EQ(words[2999999], 'w');

    EXPECT_NE(registry->GetData("level1/empty.fb"), nullptr);
    // A present empty file gives a non-null pointer and size 0, while a missing one gives null and
    // size 0, so only the pointer tells them apart.
    EXPECT_EQ(registry->GetDataSize("level1/empty.fb"), 0);
    EXPECT_EQ(registry->GetData("level1/missing.fb"), nullptr);
    EXPECT_EQ(registry->GetDataSize("level1/missing.fb"), 0);
    EXPECT_EQ(Vexa::GetWorkingDirectory(), root);
}

TEST_F(ResourceRegistryTest, MissingPicturesAndFontsAreReportedAndEndTheGame) {
    EXPECT_EQ(registry->GetImage("global/nothing"), nullptr);
    ASSERT_EQ(app.mErrors.size(), 1u);
    EXPECT_EQ(app.mErrors[0], "There was an error loading the bitmap: global/nothing");
    // A missing picture is reported through ShowFatalError, and the app is marked as shutting
    // down.
    EXPECT_TRUE(app.mShuttingDown);
    EXPECT_EQ(registry->resources.Count(), 1);  // the entry stays, empty

    // The font is looked up twice, and either a null result or a font that is not loaded counts as
    // failure.
    EXPECT_EQ(registry->GetFont("global/none.txt") != nullptr && registry->GetFont("global/none.txt")->IsLoaded(), false);
    EXPECT_EQ(app.mErrors.back(), "There was an error loading the font: global/none.txt");
    EXPECT_EQ(Vexa::GetWorkingDirectory(), root);
}

TEST_F(ResourceRegistryTest, AnyRequestWhileLockedEndsTheProgram) {
    ASSERT_NE(registry->GetImage("global/paw"), nullptr);
    registry->locked = true;
    // EXPECT_EXIT runs each call in a child process that must exit with code 1. Clearing the lock
    // afterwards leaves the registry usable for TearDown.
    EXPECT_EXIT(registry->GetImage("global/paw"), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(registry->GetDataSize("level1/words.fb"), ::testing::ExitedWithCode(1), "");
    // A direct Load call is refused as well.
    EXPECT_EXIT(registry->Load("x", 7), ::testing::ExitedWithCode(1), "");
    registry->locked = false;
}

} // namespace
