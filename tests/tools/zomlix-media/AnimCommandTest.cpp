/*
 * Tests the "anim" command, which renders one animation file applied to one picture over a frame
 * range into a single PNG strip and logs each frame's pose. SetUp writes a two-key slide
 * animation, a plain red square picture and an output path into a fixture folder. Each test then
 * either calls the tool's command dispatch in process through Run, with captured output and error
 * streams, or starts the built program with std::system. The tests check the strip's layout and
 * pixels, the usage and failure exit codes with their messages, and that no output file is left
 * behind on error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/imagelib/ImageLib.h"
#include "tests/game/anim/AnimFixture.h"
#include "tools/zomlix-media/AnimCommand.h"
#include "tools/zomlix-media/MediaCommands.h"

namespace {

using AnimText::Key;

// Colours are packed as 0xAARRGGBB, so both are fully opaque.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBackground = 0xFF102030;

// Downscaling the scene into its cell may move a channel by a step or two.
bool Near(uint32_t a, uint32_t b) {
    // Compares each of the four 8-bit channels separately and fails as soon as one differs by more
    // than 3.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
    return true;
}

class AnimCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 200 x 200 red square slid across the scene: its centre goes from x 200 at frame 0 to
        // x 600 at frame 60, at y 300.
        const float left = 200.0f / (0.35714287f * 800.0f) - 1.4f, right = 600.0f / (0.35714287f * 800.0f) - 1.4f;
        // The animation has two translation keys, at frames 0 and 60, and one unit scale key, so
        // every frame between them lies on a straight line.
        animation = folder.Write("slide.fb", "{\n\tframe_range 0 60\n\ttranslation\n\t\tkeys 2\n" + Key(0, left, 0) +
                                                 Key(60, right, 0) + "\tscale\n\t\tkeys 1\n" + Key(0, 1, 1) + "}\n");
        // Writing empty text only gives back a path inside the fixture folder; WritePNG then fills
        // that file with the real picture.
        picture = folder.Write("square.png", "");
        std::vector<uint32_t> px(200 * 200, kRed);
        ASSERT_TRUE(Vexa::ImageLib::WritePNG(picture, px.data(), 200, 200));
        // The output file exists after SetUp, which is why the bad-input test removes it before
        // checking that nothing gets written.
        output = folder.Write("strip.png", "");
    }
    // Runs "anim" with the given arguments through the tool's command dispatch.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "anim");
        // Clearing both streams keeps one run's messages from leaking into the next run's checks.
        out.str("");
        err.str("");
        return ZomlixMedia::RunMediaCommand(args, out, err);
    }
    AnimFolder folder;
    std::string animation, picture, output;
    std::ostringstream out, err;
};

TEST_F(AnimCommandTest, RendersTheFramesIntoOneStrip) {
    // A step of 30 over frames 0 to 60 gives three frames: 0, 30 and 60. At scale 0.1 each cell is
    // 80 x 60, and with two columns the strip has two rows.
    ASSERT_EQ(Run({animation, picture, "0", "60", output, "--step", "30", "--scale", "0.1", "--columns", "2",
                   "--background", "102030"}),
              ZomlixMedia::kExitOk)
        << err.str();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vexa::ImageLib::ReadFileBytes(output, bytes));
    auto strip = Vexa::ImageLib::DecodePNG(bytes.data(), bytes.size());
    ASSERT_TRUE(strip);
    // Three frames of 80 x 60 in rows of two, with 2-pixel gaps.
    ASSERT_EQ(strip->mWidth, 2 * 82 + 2);
    ASSERT_EQ(strip->mHeight, 2 * 62 + 2);
    auto at = [&](int x, int y) { return strip->mBits[size_t(y) * strip->mWidth + x]; };
    // Frame i sits in cell (i % 2, i / 2); the square's centre is at x 20, 40, 60 of the cell.
    const int centres[3] = {20, 40, 60};
    for (int i = 0; i < 3; ++i) {
        // A cell's corner is one 2-pixel gap plus 82 pixels for each column or row before it. For
        // example, frame 1 sits in column 1, row 0, so its corner is (84, 2). The probe's y of cy
        // + 30 is the cell's middle row.
        const int cx = 2 + (i % 2) * 82, cy = 2 + (i / 2) * 62;
        for (int probe : {20, 40, 60}) {
            uint32_t expected = probe == centres[i] ? kRed : kBackground;
            EXPECT_TRUE(Near(at(cx + probe, cy + 30), expected))
                << "frame " << i << " probe " << probe << ": " << std::hex << at(cx + probe, cy + 30);
        }
    }
    // The gap pixel at the top left must be fully opaque, so the background colour fills the whole
    // strip and not just the cells.
    EXPECT_EQ(at(0, 0) >> 24, 0xFFu);
    // Position 0.5 is halfway through the range, so the centre is at x 400, midway between the
    // keyed 200 and 600.
    EXPECT_NE(out.str().find("frame 30 (position 0.5000): centre (400.0, 300.0) rotation 0.00 scale (1.000, 1.000)"),
              std::string::npos)
        << out.str();
}

TEST_F(AnimCommandTest, ReportsBadInputWithoutWritingAnything) {
    // Removing the output first means any file that exists after a failing run must have been
    // written by that run.
    std::filesystem::remove(output);
    struct Case { std::vector<std::string> args; int code; const char* message; };
    const Case cases[] = {
        {{folder.Write("none.txt", "") + ".missing", picture, "0", "10", output}, ZomlixMedia::kExitFailed,
         "cannot read animation"},
        {{animation, animation, "0", "10", output}, ZomlixMedia::kExitFailed, "cannot decode picture"},
        {{animation, picture, "10", "0", output}, ZomlixMedia::kExitUsage, "first frame comes after the last"},
        {{animation, picture, "0", "ten", output}, ZomlixMedia::kExitUsage, "whole numbers"},
        {{animation, picture, "0", "10"}, ZomlixMedia::kExitUsage, "expected 5 arguments"},
        {{animation, picture, "0", "10", output, "--scale", "3"}, ZomlixMedia::kExitUsage, "bad value"},
        {{animation, picture, "0", "100000", output}, ZomlixMedia::kExitUsage, "use --step"},
        {{animation, picture, "0", "10", output, "--fast"}, ZomlixMedia::kExitUsage, "needs a value"},
    };
    // Each case must return its exit code, print its message to the error stream and leave no
    // output file.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(output)) << c.message;
    }
}

TEST_F(AnimCommandTest, ProgramRunsEndToEnd) {
    const std::string command = std::string(ZOMLIX_MEDIA_TOOL) + " anim " + animation + " " + picture + " 0 60 " + output +
                                " --step 20 --scale 0.2 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vexa::ImageLib::ReadFileBytes(output, bytes));
    auto strip = Vexa::ImageLib::DecodePNG(bytes.data(), bytes.size());
    ASSERT_TRUE(strip);
    // The width of 4 * 162 + 2 means the default layout puts all four frames in one row.
    EXPECT_EQ(strip->mWidth, 4 * 162 + 2);
    // On POSIX, std::system returns a wait status, and shifting it right by 8 gives the exit code.
    // Running "anim" with no arguments must give the usage code.
    EXPECT_EQ(std::system((std::string(ZOMLIX_MEDIA_TOOL) + " anim > /dev/null 2>&1").c_str()) >> 8,
              ZomlixMedia::kExitUsage);
}

} // namespace
