// The keyframe animations, read the way the game's player reads them: the wipe covers the
// window while the screen switches, buttons and logo settle exactly in place, and tiles
// land under their letters.
#include <gtest/gtest.h>

#include "KeyframeReader.h"
#include "MediaFolder.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace mediatest {
namespace {

Keyframes read(const char* name) { return parseKeyframes(readUnscrambled(mediaDir() / name)); }

// Whether a point lies inside the quadrilateral of corners 1-4 (convex, either winding).
bool inside(const Keyframes& k, int frame, float x, float y) {
  bool positive = false, negative = false;
  for (int c = 1; c <= 4; ++c) {
    const int d = c % 4 + 1;
    const float ax = k.cornerX(c, frame), ay = k.cornerY(c, frame);
    const float bx = k.cornerX(d, frame), by = k.cornerY(d, frame);
    const float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    positive = positive || cross > 0;
    negative = negative || cross < 0;
  }
  return !(positive && negative);
}

TEST(MediaAnimations, WipeCoversTheWindowWhileTheScreenSwitches) {
  const Keyframes k = read("wipes/wipe1.fb");
  ASSERT_TRUE(k.mesh);
  ASSERT_EQ(k.rangeEnd, 60);
  // The switch happens 0.8 s into closing at speed 0.5 (frame 24); closing ends at 30.
  for (int frame = 22; frame <= 30; ++frame) {
    for (float x = 0; x <= 800; x += 50) {
      for (float y = 0; y <= 600; y += 50) EXPECT_TRUE(inside(k, frame, x, y)) << frame << " " << x << "," << y;
    }
  }
  // Nothing of it is on screen at the start, nor when the wipe ends (frame 54) and after.
  for (int frame : {0, 54, 60}) {
    float left = 1e9f, right = -1e9f;
    for (int c = 1; c <= 4; ++c) {
      left = std::min(left, k.cornerX(c, frame));
      right = std::max(right, k.cornerX(c, frame));
    }
    EXPECT_TRUE(left >= 800 || right <= 0) << "frame " << frame;
  }
}

TEST(MediaAnimations, MenuButtonsFlyInOntoTheirPlace) {
  const Keyframes k = read("titlescreen/menuin.fb");
  ASSERT_TRUE(k.mesh);
  ASSERT_TRUE(k.hasAlpha);
  auto button = Vexa::ImageLib::LoadImageFile((mediaDir() / "titlescreen/playgame").string(), true);
  ASSERT_NE(button, nullptr);
  const float w = float(button->mWidth), h = float(button->mHeight);
  const float expected[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_NEAR(k.cornerX(c, 30), expected[c - 1][0], 0.05) << c;
    EXPECT_NEAR(k.cornerY(c, 30), expected[c - 1][1], 0.05) << c;
  }
  EXPECT_FLOAT_EQ(k.alpha(30), 1.0f);
  EXPECT_FLOAT_EQ(k.alpha(0), 0.0f);
  // Flown out: gone behind the left window edge (the button sits at x -30).
  EXPECT_LE(std::max(k.cornerX(2, 60), k.cornerX(3, 60)), 30.0f);
}

TEST(MediaAnimations, LogoUnfoldsIntoItsFullSize) {
  const Keyframes k = read("titlescreen/qmin.fb");
  ASSERT_TRUE(k.mesh);
  auto logo = Vexa::ImageLib::LoadImageFile((mediaDir() / "TitleScreen/QuillmothLogo").string(), true);
  ASSERT_NE(logo, nullptr);
  EXPECT_NEAR(k.cornerX(2, 60) - k.cornerX(1, 60), logo->mWidth, 0.05);
  EXPECT_NEAR(k.cornerY(4, 60) - k.cornerY(1, 60), logo->mHeight, 0.05);
  EXPECT_FLOAT_EQ(k.alpha(60), 1.0f);
  EXPECT_FLOAT_EQ(k.alpha(0), 0.0f);
  // Settled in the upper middle of the window (the sprite sits at -5, 0).
  const float cx = (k.cornerX(1, 60) + k.cornerX(3, 60)) / 2 - 5;
  EXPECT_NEAR(cx, 400, 1);
  EXPECT_LT(k.cornerY(3, 60), 350);  // above the maker's name at y 375
}

TEST(MediaAnimations, TilesLandWithTheirCentreOnTheirLetter) {
  const Keyframes k = read("level1/tilein.fb");
  ASSERT_FALSE(k.mesh);
  ASSERT_EQ(k.rangeEnd, 30);
  // Tile position + translation = letter position; tile at (x - 400, 255 - 325).
  EXPECT_NEAR(k.translationX(30), 400, 0.01);
  EXPECT_NEAR(k.translationY(30), 325, 0.01);
  EXPECT_NEAR(k.rotation(30), 0, 0.001);
  EXPECT_NEAR(k.value(ScaleX, 1), 1, 1e-6);
  EXPECT_NEAR(k.value(ScaleY, 1), 1, 1e-6);
  // It starts above the window and no channel is missing (a missing scale would draw nothing).
  EXPECT_LT(k.translationY(0) - 70 + 28, 0);
  for (Channel c : {TransX, TransY, Rotation, ScaleX, ScaleY}) EXPECT_FALSE(k.keys[size_t(c)].empty()) << c;
  for (Channel c : {TransX, TransY, Rotation, ScaleX, ScaleY}) EXPECT_LE(k.keys[size_t(c)].size(), 32u) << c;
}

TEST(MediaAnimations, NoTrackExceedsThirtyTwoKeys) {
  for (const char* name : {"wipes/wipe1.fb", "titlescreen/menuin.fb", "titlescreen/qmin.fb", "level1/tilein.fb"}) {
    const Keyframes k = read(name);
    for (const auto& track : k.keys) EXPECT_LE(track.size(), 32u) << name;
  }
}

}  // namespace
}  // namespace mediatest
