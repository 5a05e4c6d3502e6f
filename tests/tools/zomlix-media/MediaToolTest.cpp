/*
 * Tests the "to-png" command, which converts the game's picture files to PNG. It can find a colour
 * picture and its alpha companion from a name given without an extension. The first test compares
 * the output pixel for pixel with the images loaded directly by ImageLib. The second test checks
 * that bad input gives failure or usage codes and writes no file. The last test runs the built
 * program through the shell. Each test works in its own temporary folder, named from the run's
 * random seed and the test name and removed in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/graphics/imagelib/ImageLib.h"
#include "tools/zomlix-media/MediaCommands.h"

namespace fs = std::filesystem;
namespace IL = Vexa::ImageLib;
using ZomlixMedia::RunMediaCommand;

namespace {

class MediaTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and test name make the folder name differ between tests and between runs.
        mDir = fs::temp_directory_path() / ("zomlix_media_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }
    std::string Path(const std::string& name) const { return (mDir / name).string(); }
    int Run(std::vector<std::string> args) {
        mOut.str("");
        mErr.str("");
        return RunMediaCommand(args, mOut, mErr);
    }
    fs::path mDir;
    std::ostringstream mOut, mErr;
};

std::unique_ptr<IL::Image> ReadPng(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!IL::ReadFileBytes(path, bytes)) return nullptr;
    return IL::DecodePNG(bytes.data(), bytes.size());
}

} // namespace

TEST_F(MediaTool, ConvertsEveryKindWithItsAlphaCompanion) {
    // A JPEG colour picture with a same-sized alpha companion, found without extensions.
    fs::copy_file(std::string(GRAPHICS_FIXTURES) + "/photo.rc1", Path("pic.rc1"));
    std::vector<uint32_t> mask(24 * 16);
    // Each mask pixel is opaque with i % 256 in its lowest byte. The check below expects that byte
    // to become the output's alpha.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = 0xFF000000u | uint32_t(i % 256);
    // The companion has the colour picture's base name with a leading underscore, and it must
    // match the picture's 24 x 16 size.
    ASSERT_TRUE(IL::WritePNG(Path("_pic.rc2"), mask.data(), 24, 16));
    ASSERT_EQ(Run({"to-png", Path("pic"), Path("out.png")}), 0) << mErr.str();
    EXPECT_NE(mOut.str().find("24x16"), std::string::npos);
    auto out = ReadPng(Path("out.png"));
    ASSERT_TRUE(out);
    auto colour = IL::LoadImageFile(Path("pic.rc1"), false);
    ASSERT_TRUE(colour);
    for (size_t i = 0; i < mask.size(); ++i)
        ASSERT_EQ(out->mBits[i], (colour->mBits[i] & 0xFFFFFF) | ((i % 256) << 24)) << i;

    // Files without a companion must come out exactly as ImageLib loads them.
    for (const char* fixture : {"interlaced.gif", "pal.rc2", "deep.rc2"}) {
        EXPECT_EQ(Run({"to-png", std::string(GRAPHICS_FIXTURES) + "/" + fixture, Path("x.png")}), 0) << fixture;
        auto direct = IL::LoadImageFile(std::string(GRAPHICS_FIXTURES) + "/" + fixture, false);
        auto written = ReadPng(Path("x.png"));
        ASSERT_TRUE(direct && written);
        EXPECT_EQ(written->mBits, direct->mBits) << fixture;
    }
}

TEST_F(MediaTool, ReportsFailuresAndUsage) {
    // This is a GIF header cut short, so decoding fails and no o.png may be created.
    std::ofstream(Path("broken.gif"), std::ios::binary) << "GIF89a\x02";
    EXPECT_EQ(Run({"to-png", Path("broken.gif"), Path("o.png")}), ZomlixMedia::kExitFailed);
    EXPECT_NE(mErr.str().find("cannot decode"), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("o.png")));
    EXPECT_EQ(Run({"to-png", Path("missing.tga"), Path("o.png")}), ZomlixMedia::kExitFailed);
    fs::copy_file(std::string(GRAPHICS_FIXTURES) + "/trans.gif", Path("ok.gif"));
    EXPECT_EQ(Run({"to-png", Path("ok.gif"), Path("no/such/dir/o.png")}), ZomlixMedia::kExitFailed);
    EXPECT_NE(mErr.str().find("cannot write"), std::string::npos);
    // An output path is required; leaving it out is a usage mistake, not a failure.
    EXPECT_EQ(Run({"to-png", Path("ok.gif")}), ZomlixMedia::kExitUsage);
    EXPECT_EQ(Run({"frobnicate"}), ZomlixMedia::kExitUsage);
    EXPECT_EQ(Run({}), ZomlixMedia::kExitUsage);
    // --help exits with success and lists the commands.
    EXPECT_EQ(Run({"--help"}), ZomlixMedia::kExitOk);
    EXPECT_NE(mOut.str().find("to-png"), std::string::npos);
}

TEST_F(MediaTool, ProgramRunsEndToEnd) {
    fs::copy_file(std::string(GRAPHICS_FIXTURES) + "/rgba.rc2", Path("sprite.rc2"));
    // Every path is quoted so the command still works when the temporary folder's path contains
    // spaces.
    std::string command = std::string("\"") + ZOMLIX_MEDIA_TOOL + "\" to-png \"" + Path("sprite") + "\" \"" +
                          Path("sprite.png") + "\" > \"" + Path("log.txt") + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto written = ReadPng(Path("sprite.png"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->mWidth, 9);
    std::string bad = std::string("\"") + ZOMLIX_MEDIA_TOOL + "\" to-png \"" + Path("none") + "\" \"" +
                      Path("none.png") + "\" 2> /dev/null";
    // Converting a name that matches no file must end with a non-zero status.
    EXPECT_NE(std::system(bad.c_str()), 0);
}
