// Every picture the game asks for exists under the name it uses, decodes through the game's
// own image loader, and has the size its placement on screen needs.
#include <gtest/gtest.h>

#include <functional>

#include "MediaFolder.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace mediatest {
namespace {

using Vexa::ImageLib::LoadImageFile;

// Loads a picture by its game resource name from the media folder.
std::unique_ptr<Vexa::ImageLib::Image> load(const std::string& name) {
  return LoadImageFile((mediaDir() / name).string(), true);
}

struct Size {
  int w, h;
};

// Returns 0 x 0 when loading fails, so the size rules below report the missing picture instead of
// dereferencing null.
Size sizeOf(const std::string& name) {
  auto image = load(name);
  if (!image) return {0, 0};
  return {image->mWidth, image->mHeight};
}

// Every image name the game code requests (resource names, as written in the game).
const char* const kPictureNames[] = {
    "global/paw", "global/star", "global/spark", "global/smoke", "global/yellowstar", "global/OptionsText",
    "global/MusicText", "global/SoundEffectsText", "global/FullScreenText", "global/slider", "global/slider_thumb",
    "global/checkbox", "global/dialog", "system/images/dialog", "global/dialog_btn", "system/images/dialog_btn",
    "global/black", "level1/black", "TitleScreen/legal", "TitleScreen/QuillmothLogo", "TitleScreen/QMGames",
    "TitleScreen/presents", "TitleScreen/TitleScreenB", "titlescreen/playgame", "titlescreen/playgameover",
    "titlescreen/playgameclicked", "titlescreen/help", "titlescreen/helpover", "titlescreen/helpclicked",
    "titlescreen/options", "titlescreen/optionsover", "titlescreen/optionsclicked", "titlescreen/exit",
    "titlescreen/exitover", "titlescreen/exitclicked", "HelpScreen/StoryBkg", "CreditsScreen/CreditsScreen",
    "HelpScreen/buttondone", "HelpScreen/buttondoneover", "HelpScreen/buttondoneclicked", "Global/quit",
    "Global/quitover", "Global/quitclicked", "level1/TavviGameScreen", "level1/Letters", "level1/LetterBorder",
    "level1/blankout", "level1/blanksquare", "level1/fuse", "level1/shadow", "level1/idle1", "level1/laydown",
    "level1/laylook", "level1/walk", "level1/GameOver", "level1/PoorTavvi", "level1/BetterDays",
    "level1/GameOverText", "level1/TheWordWas", "level1/YourScoreWas", "level1/scorebkg",
    "global/icon"};

TEST(MediaPictures, EveryNameTheGameUsesDecodesThroughTheGameLoader) {
  for (const char* name : kPictureNames) {
    auto image = load(name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_GT(image->mWidth, 0) << name;
    EXPECT_GT(image->mHeight, 0) << name;
  }
}

TEST(MediaPictures, SizesFitTheirPlaces) {
  struct Rule {
    const char* name;
    std::function<bool(Size)> ok;
    const char* what;
  };
  // exactly builds a predicate for one size. about allows slack in each dimension, so about(32,
  // 32, 4) accepts 28 to 36 both ways.
  auto exactly = [](int w, int h) { return [w, h](Size s) { return s.w == w && s.h == h; }; };
  auto about = [](int w, int h, int slack) {
    return [=](Size s) { return std::abs(s.w - w) <= slack && std::abs(s.h - h) <= slack; };
  };
  // Offset rules reduce to size bounds. OptionsText needs a width of at most 240 and a height of
  // at most 40. Letters needs 241 to 270 by 81 to 87. scorebkg needs a width of 200 to 300 and a
  // height of at least 50.
  const Rule rules[] = {
      {"global/checkbox", exactly(48, 25), "two 24 x 25 cells"},
      {"global/slider", [](Size s) { return s.w % 3 == 0 && std::abs(s.h - 20) <= 4; }, "three equal cells, ~20 high"},
      {"global/slider_thumb", about(20, 24, 4), "about 20 x 24"},
      {"global/star", about(32, 32, 4), "about 32 x 32"},
      {"global/spark", about(16, 16, 4), "about 16 x 16"},
      {"global/smoke", about(64, 64, 8), "about 64 x 64"},
      {"global/yellowstar", about(24, 24, 4), "about 24 x 24"},
      {"global/black", [](Size s) { return s.w >= 8 && s.h >= 8; }, "at least 8 x 8"},
      {"level1/black", [](Size s) { return s.w >= 8 && s.h >= 8; }, "at least 8 x 8"},
      {"level1/Letters", [](Size s) { return s.w <= 270 && s.h <= 87 && s.w > 240 && s.h > 80; }, "the 9 x 3 grid"},
      {"level1/blanksquare", about(56, 56, 3), "tiles 60 apart"},
      {"level1/fuse", about(8, 8, 4), "about 8 x 8"},
      {"TitleScreen/legal", exactly(800, 600), "full screen"},
      {"TitleScreen/TitleScreenB", exactly(800, 600), "full screen"},
      {"HelpScreen/StoryBkg", exactly(800, 600), "full screen"},
      {"CreditsScreen/CreditsScreen", exactly(800, 600), "full screen"},
      {"level1/TavviGameScreen", exactly(800, 600), "full screen"},
      {"global/OptionsText", [](Size s) { return 160 + s.w <= 400 && 20 + s.h <= 60; }, "above the music label"},
      {"global/MusicText", [](Size s) { return 40 + s.w <= 400 && 60 + s.h <= 85; }, "above the music slider"},
      {"global/SoundEffectsText", [](Size s) { return 40 + s.w <= 400 && 130 + s.h <= 155; }, "above the slider"},
      {"global/FullScreenText", [](Size s) { return 110 + s.w <= 400 && s.h <= 30; }, "beside the checkbox"},
      {"HelpScreen/buttondone", [](Size s) { return 620 + s.w <= 800 && 530 + s.h <= 600; }, "inside the window"},
      {"Global/quit", [](Size s) { return 690 + s.w <= 800 && 555 + s.h <= 600; }, "inside the window"},
      {"global/icon", exactly(128, 128), "the window icon"},
      {"level1/scorebkg", [](Size s) { return 500 + s.w >= 700 && 50 + s.h >= 100 && 500 + s.w <= 800; },
       "under the score ending at 700, baseline 100"},
  };
  // Every rule is checked even after a failure, and the message shows the actual size.
  for (const Rule& r : rules) {
    const Size s = sizeOf(r.name);
    EXPECT_TRUE(r.ok(s)) << r.name << " is " << s.w << " x " << s.h << ", wanted " << r.what;
  }
}

TEST(MediaPictures, ButtonLooksShareTheirSize) {
  const std::vector<std::string> bases = {"titlescreen/playgame", "titlescreen/help", "titlescreen/options",
                                          "titlescreen/exit", "HelpScreen/buttondone", "Global/quit"};
  const Size menu = sizeOf("titlescreen/playgame");
  for (const auto& base : bases) {
    const Size s = sizeOf(base);
    // Appends the suffix to the base name: "titlescreen/help" gives "titlescreen/helpover" and
    // "titlescreen/helpclicked".
    for (const char* look : {"over", "clicked"}) {
      const Size l = sizeOf(base + look);
      EXPECT_TRUE(l.w == s.w && l.h == s.h) << base << look;
    }
    // The four menu buttons share one fly-in animation, so they share one size.
    if (base.rfind("titlescreen/", 0) == 0) {
      EXPECT_TRUE(s.w == menu.w && s.h == menu.h) << base;
    }
  }
  // Stacked 70 pixels apart from y 20.
  EXPECT_LE(menu.h, 70);
}

TEST(MediaPictures, PetSheetsSplitIntoEqualCellsThatLineUp) {
  const Size idle = sizeOf("level1/idle1");
  const Size lay = sizeOf("level1/laydown");
  const Size look = sizeOf("level1/laylook");
  const Size walk = sizeOf("level1/walk");
  // rows x columns: idle 7 x 7, lying down 5 x 7, looking around 2 x 11, walking 4 x 8.
  ASSERT_EQ(idle.w % 7, 0);
  ASSERT_EQ(idle.h % 7, 0);
  ASSERT_EQ(lay.w % 7, 0);
  ASSERT_EQ(lay.h % 5, 0);
  ASSERT_EQ(look.w % 11, 0);
  ASSERT_EQ(look.h % 2, 0);
  ASSERT_EQ(walk.w % 8, 0);
  ASSERT_EQ(walk.h % 4, 0);
  // With idle cells of, say, 100 x 100, walk must be 800 x 400 and laydown 770 x 500. laylook must
  // be 627 x 154 (cells of 57 x 77). The shadow must be 65 wide and at most 51 high.
  const int cellW = idle.w / 7, cellH = idle.h / 7;
  EXPECT_EQ(walk.w / 8, cellW);
  EXPECT_EQ(walk.h / 4, cellH);
  // Lying down is drawn 5 pixels left: a cell 10 wider keeps it centred for both facings.
  EXPECT_EQ(lay.w / 7, cellW + 10);
  EXPECT_EQ(lay.h / 5, cellH);
  // Looking around is drawn 43, 23 in (or 0, 23 mirrored): it covers the rest of the cell.
  EXPECT_EQ(look.w / 11, cellW - 43);
  EXPECT_EQ(look.h / 2, cellH - 23);
  // The shadow sits 35 in (or 0 mirrored) and 75 down.
  const Size shadow = sizeOf("level1/shadow");
  EXPECT_EQ(shadow.w, cellW - 35);
  EXPECT_LE(75 + shadow.h / 2, cellH);
}

// Nothing of the fox is cut by its cell: the outermost ring of pixels of every cell is clear.
// (The looking-around cell's left and bottom edges cut through the body on purpose: that sheet
// shows the lying pet's front part only.)
TEST(MediaPictures, NoFrameTouchesTheEdgesOfItsCell) {
  // used counts frames in reading order. Cells from used onward are left over.
  struct Sheet {
    const char* name;
    int rows, columns, used;
    // When false, that edge of the cell is not checked. The top and right edges always are.
    bool left, bottom;  // edges that must stay clear
  };
  for (const Sheet& s : {Sheet{"level1/idle1", 7, 7, 49, true, true}, Sheet{"level1/laydown", 5, 7, 29, true, true},
                         Sheet{"level1/laylook", 2, 11, 15, false, false}, Sheet{"level1/walk", 4, 8, 30, true, true}}) {
    auto image = load(s.name);
    ASSERT_NE(image, nullptr);
    // Cell size is the sheet size divided by the grid, and frame 0 is the top-left cell.
    const int cw = image->mWidth / s.columns, ch = image->mHeight / s.rows;
    int touching = 0;
    for (int f = 0; f < s.used; ++f) {
      auto alpha = [&](int x, int y) {
        // Frame f lies at row f / columns and column f % columns, so frame 10 of a 7-column sheet
        // is row 1, column 3. Alpha is the top byte of the pixel.
        return image->mBits[size_t((f / s.columns) * ch + y) * size_t(image->mWidth) + size_t((f % s.columns) * cw + x)] >> 24;
      };
      bool touches = false;
      // Checks the top row always and the bottom row only when bottom is set. Any alpha above 0
      // counts.
      for (int x = 0; x < cw; ++x) touches |= alpha(x, 0) > 0 || (s.bottom && alpha(x, ch - 1) > 0);
      // Checks the right column always and the left column only when left is set.
      for (int y = 0; y < ch; ++y) touches |= alpha(cw - 1, y) > 0 || (s.left && alpha(0, y) > 0);
      // Counts frames, not pixels, so the message reports how many frames touch an edge.
      touching += touches;
    }
    EXPECT_EQ(touching, 0) << s.name << ": frames touching their cell's edge";
  }
}

TEST(MediaPictures, UsedFramesHoldThePetAndUnusedCellsStayEmpty) {
  struct Sheet {
    const char* name;
    int rows, columns, used;
  };
  for (const Sheet& s : {Sheet{"level1/idle1", 7, 7, 49}, Sheet{"level1/laydown", 5, 7, 29},
                         Sheet{"level1/laylook", 2, 11, 15}, Sheet{"level1/walk", 4, 8, 30}}) {
    auto image = load(s.name);
    ASSERT_NE(image, nullptr);
    const int cw = image->mWidth / s.columns, ch = image->mHeight / s.rows;
    // Unlike the edge test, this walks every cell of the grid, used or not.
    for (int f = 0; f < s.rows * s.columns; ++f) {
      int opaque = 0;
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
          const uint32_t p = image->mBits[size_t((f / s.columns) * ch + y) * size_t(image->mWidth) +
                                          size_t((f % s.columns) * cw + x)];
          // Only alpha above 200 counts, so pixels with alpha from 1 to 200 pass in both checks.
          opaque += (p >> 24) > 200;
        }
      }
      if (f < s.used) {
        // A used frame needs more than an eighth of its cell opaque, which is over 1250 pixels in
        // a 100 x 100 cell. laydown has 35 cells with 29 used, so its last 6 cells must be empty.
        EXPECT_GT(opaque, cw * ch / 8) << s.name << " frame " << f;
      } else {
        EXPECT_EQ(opaque, 0) << s.name << " unused cell " << f;
      }
    }
  }
}

TEST(MediaPictures, WipeClothIsAJpegWithAGreyAlphaCompanion) {
  // The cloth is stored as two files. The colour file is checked for the JPEG start-of-image bytes
  // FF D8, and the companion is decoded here as a plain JPEG.
  const auto colour = readBytes(mediaDir() / "global/paw.rc1");
  const auto alpha = readBytes(mediaDir() / "global/_paw.rc1");
  ASSERT_GE(colour.size(), 4u);
  ASSERT_GE(alpha.size(), 4u);
  EXPECT_EQ(colour[0], 0xFF);
  EXPECT_EQ(colour[1], 0xD8);
  auto plain = Vexa::ImageLib::DecodeJPEG(alpha.data(), alpha.size());
  ASSERT_NE(plain, nullptr);
  // Loading by the resource name gives the merged picture, which must be as wide as the companion.
  auto merged = load("global/paw");
  ASSERT_NE(merged, nullptr);
  ASSERT_EQ(merged->mWidth, plain->mWidth);
  // The companion's brightness became the cloth's alpha: solid in the middle, clear between
  // the scallops of its edge.
  const int w = merged->mWidth, h = merged->mHeight;
  EXPECT_EQ(merged->mBits[size_t(h / 2) * size_t(w) + size_t(w / 2)] >> 24, 255u);
  EXPECT_LT(merged->mBits[size_t(20) * size_t(w) + 2] >> 24, 40u);
}

TEST(MediaPictures, TgaFilesAre32BitTopLeftWithoutIdField) {
  for (const char* name : {"global/star.tga", "level1/fuse.tga"}) {
    const auto bytes = readBytes(mediaDir() / name);
    ASSERT_GE(bytes.size(), 18u) << name;
    EXPECT_EQ(bytes[0], 0) << name;  // no identification field
    EXPECT_EQ(bytes[2], 2) << name;  // uncompressed true colour
    EXPECT_EQ(bytes[16], 32) << name;
    // Image descriptor byte: the low four bits give 8 alpha bits, and bit 5 sets a top-left
    // origin.
    EXPECT_EQ(bytes[17], 0x28) << name;
    // Width and height are little-endian 16-bit fields at offsets 12 and 14.
    const int w = bytes[12] | bytes[13] << 8, h = bytes[14] | bytes[15] << 8;
    // The size must equal the 18-byte header plus 4 bytes per pixel, leaving no room for a colour
    // map or footer. A 32 x 32 file is 4114 bytes.
    EXPECT_EQ(bytes.size(), 18u + size_t(w) * size_t(h) * 4) << name;
  }
}

TEST(MediaPictures, GifFilesUseTheirTransparentIndex) {
  for (const char* name : {"global/black.gif", "level1/black.gif", "level1/LetterBorder.gif"}) {
    const auto bytes = readBytes(mediaDir() / name);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a") << name;
  }
  auto black = load("global/black");
  ASSERT_NE(black, nullptr);
  // Every pixel of global/black must be opaque black, with none transparent.
  for (uint32_t p : black->mBits) EXPECT_EQ(p, 0xFF000000u);
  auto border = load("level1/LetterBorder");
  ASSERT_NE(border, nullptr);
  const int w = border->mWidth, h = border->mHeight;
  // The transparent index must decode to 0 in all four channels, not only in alpha.
  EXPECT_EQ(border->mBits[size_t(h / 2) * size_t(w) + size_t(w / 2)], 0u);  // see-through middle
  EXPECT_EQ(border->mBits[size_t(h / 2) * size_t(w)] >> 24, 255u);          // solid edge
}

}  // namespace
}  // namespace mediatest
