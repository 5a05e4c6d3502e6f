// The generated media through the game's own loaders: the resource registry for every
// picture, font and data file the game asks for, the font loader and the animation loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaFolder.h"
#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageFont.h"
#include "framework/platform/Paths.h"
#include "game/anim/MohoAnim.h"
#include "game/resources/ResourceRegistry.h"

namespace mediatest {
namespace {

// Fatal errors are collected instead of shown, so a test can require that none arose.
class RecordingApp : public Vexa::VexaAppBase {
 public:
  RecordingApp() { mSingleInstanceEnabled = false; }
  void ShowFatalError(const std::string& text) override { mErrors.push_back(text); }
  std::vector<std::string> mErrors;
};

// Runs with the working folder beside the media folder, as the game does.
class GameLoadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mOldCwd = Vexa::GetWorkingDirectory();
    // If the working folder cannot be changed the test stops here, since every relative media path
    // would miss.
    ASSERT_TRUE(Vexa::SetWorkingDirectory(mediaDir().parent_path().string()));
    mRegistry = std::make_unique<ResourceRegistry>(&mApp);
  }
  void TearDown() override {
    // The registry goes first, before the working folder is put back.
    mRegistry.reset();
    Vexa::SetWorkingDirectory(mOldCwd);
  }
  RecordingApp mApp;
  std::string mOldCwd;
  std::unique_ptr<ResourceRegistry> mRegistry;
};

TEST_F(GameLoadersTest, RegistryFindsEveryPictureFontAndDataFileTheGameUses) {
  // Names come in mixed case and from more than one folder, as the game asks for them.
  const char* images[] = {
      "global/paw", "global/star", "global/spark", "global/smoke", "global/yellowstar", "global/OptionsText",
      "global/MusicText", "global/SoundEffectsText", "global/FullScreenText", "global/slider", "global/slider_thumb",
      "global/checkbox", "global/dialog_btn", "global/dialog", "system/images/dialog", "system/images/dialog_btn",
      "global/black", "TitleScreen/legal", "TitleScreen/QuillmothLogo", "TitleScreen/QMGames", "TitleScreen/presents",
      "TitleScreen/TitleScreenB", "titlescreen/playgame", "titlescreen/playgameover", "titlescreen/playgameclicked",
      "titlescreen/help", "titlescreen/helpover", "titlescreen/helpclicked", "titlescreen/options",
      "titlescreen/optionsover", "titlescreen/optionsclicked", "titlescreen/exit", "titlescreen/exitover",
      "titlescreen/exitclicked", "HelpScreen/StoryBkg", "CreditsScreen/CreditsScreen", "HelpScreen/buttondone",
      "HelpScreen/buttondoneover", "HelpScreen/buttondoneclicked", "Global/quit", "Global/quitover",
      "Global/quitclicked", "level1/TavviGameScreen", "level1/Letters", "level1/LetterBorder", "level1/shadow",
      "level1/idle1", "level1/laydown", "level1/laylook", "level1/walk", "level1/GameOver", "level1/PoorTavvi",
      "level1/BetterDays", "level1/GameOverText", "level1/black", "level1/TheWordWas", "level1/YourScoreWas",
      "level1/scorebkg", "level1/blanksquare", "level1/blankout", "level1/fuse"};
  for (const char* name : images) {
    Vexa::Image* image = mRegistry->GetImage(name);
    ASSERT_NE(image, nullptr) << name;
    // A non-zero width shows that the picture was decoded, not just found.
    EXPECT_GT(image->GetWidth(), 0) << name;
  }
  for (const char* name : {"global/font1.txt", "level1/font2.txt", "level1/font3.txt", "level1/font5.txt"}) {
    Vexa::ImageFont* font = mRegistry->GetFont(name);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_TRUE(font->IsLoaded()) << name;
    // A positive width for this sample shows that the font's glyphs are mapped.
    EXPECT_GT(font->StringWidth("Zomlix 0123"), 0) << name;
  }
  // The data file is named with a backslash, and it must hold more than 3000 bytes.
  ASSERT_NE(mRegistry->GetData("level1\\wordlist.fb"), nullptr);
  EXPECT_GT(mRegistry->GetDataSize("level1\\wordlist.fb"), 3000);
  // gtest evaluates the streamed message only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(mApp.mErrors.empty()) << mApp.mErrors.front();
}

TEST_F(GameLoadersTest, FontsMeasureAsTheirPlacesNeed) {
  Vexa::ImageFont* tiles = mRegistry->GetFont("level1/font2.txt");
  Vexa::ImageFont* clues = mRegistry->GetFont("level1/font5.txt");
  ASSERT_TRUE(tiles && clues);
  // At the game's scale of 2.0 the tile letters come out at their drawn size, each narrower
  // than the 60 pixels between tiles.
  tiles->SetScale(2.0);
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_LT(tiles->StringWidth(std::string(1, c)), 60) << c;
  // Above 30 pixels, the 2.0 scale really took effect.
  EXPECT_GT(tiles->StringWidth("M"), 30);
  // Every clue of the word list fits the 780-pixel clue line.
  const std::string text = readUnscrambled(mediaDir() / "level1/wordlist.fb");
  size_t pos = 0;
  while (pos < text.size()) {
    // Lines end in CRLF; a last line without one runs to the end of the text.
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 2;
    // The clue list ends at an empty line or one starting with '-'.
    if (line.empty() || line[0] == '-') break;
    // The clue is the text after the first space. With no space, npos + 1 wraps to 0 and the whole
    // line is measured.
    EXPECT_LE(clues->StringWidth(line.substr(line.find(' ') + 1)), 780) << line;
  }
}

TEST_F(GameLoadersTest, AnimationLoaderReadsEveryAnimation) {
  struct Expect {
    const char* path;
    bool mesh, alpha;
  };
  // Each animation names whether it is a mesh and whether it carries alpha; the tile animation has
  // neither.
  for (const Expect& e : {Expect{"media\\wipes\\wipe1.fb", true, false}, Expect{"media\\titlescreen\\menuin.fb", true, true},
                          Expect{"media\\titlescreen\\qmin.fb", true, true}, Expect{"media\\level1\\tilein.fb", false, false}}) {
    MohoAnim anim(e.path);
    ASSERT_TRUE(anim.IsLoaded()) << e.path;
    EXPECT_EQ(anim.IsMesh(), e.mesh) << e.path;
    EXPECT_EQ(anim.HasAlpha(), e.alpha) << e.path;
  }
  MohoAnim tiles("media\\level1\\tilein.fb");
  // At time 1.0 the tile animation ends at 400, 325 with a scale of 1.
  EXPECT_NEAR(tiles.TranslationX(1.0f), 400.0f, 0.01f);
  EXPECT_NEAR(tiles.TranslationY(1.0f), 325.0f, 0.01f);
  EXPECT_NEAR(tiles.ScaleX(1.0f), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace mediatest
