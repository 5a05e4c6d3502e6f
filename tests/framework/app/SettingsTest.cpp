/*
 * Checks the settings store behind the application. SetUp points XDG_CONFIG_HOME at a fresh
 * temporary folder, so every key is written as settings.reg files below it, and TearDown removes
 * that folder. Each test starts with an empty configuration. It writes through TestApp's settings
 * and value calls, then checks the result by reading the key back, or by reading the files through
 * FileText or the store's free functions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/platform/Paths.h"
#include "framework/platform/RegistryStore.h"
#include "tests/framework/app/TestApp.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the template must be a writable
        // array.
        char tmpl[] = "/tmp/vexa-settings-XXXXXX";
        root = mkdtemp(tmpl);
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        std::system(("rm -rf " + root).c_str());
    }
    // Returns the whole file at a path relative to root, or an empty string when it cannot be
    // opened.
    std::string FileText(const std::string& rel) {
        std::ifstream in(root + "/" + rel);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string root;
};

TEST_F(SettingsTest, VolumesAndModesSurviveARestart) {
    {
        // The inner scope ends this app before a second one reads the same key, as a restart
        // would.
        TestApp app;
        app.mRegKey = "Quillmoth\\Zomlix";
        app.ReadSettings();
        app.mMusicVolume = 0.85;
        app.mSfxVolume = 0.999;
        app.mIsWindowed = false;
        app.mPreferredX = 120;
        app.Mute(false);
        app.Mute(true);  // focus loss is not the user's choice and is not kept
        app.WriteSettings();
    }
    // 0.85 is stored as the whole number 85, which is 0x55 in the file.
    EXPECT_NE(FileText("Quillmoth/Zomlix/settings.reg").find("\"MusicVolume\" = dword:00000055"), std::string::npos);
    TestApp app;
    app.mRegKey = "Quillmoth\\Zomlix\\";  // one trailing slash is not part of the key
    app.ReadSettings();
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.85);
    // Volumes are kept as whole percentages: 0.999 becomes 99 and reads back as 0.99, not rounded
    // up.
    EXPECT_DOUBLE_EQ(app.mSfxVolume, 0.99);
    EXPECT_FALSE(app.mIsWindowed);
    EXPECT_EQ(app.mPreferredX, 120);
    // mPreferredY was never set before writing and reads back as -1.
    EXPECT_EQ(app.mPreferredY, -1);
    EXPECT_EQ(app.mMuteCount, 1);
    EXPECT_TRUE(app.mLastShutdownWasGraceful);
    int inProgress = 0;
    EXPECT_TRUE(app.ReadRegInt("InProgress", inProgress));
    EXPECT_EQ(inProgress, 1);  // marked while running
}

TEST_F(SettingsTest, AValueOfTheWrongTypeLeavesTheDefault) {
    TestApp app;
    app.mRegKey = "Quillmoth\\Zomlix";
    ASSERT_TRUE(app.WriteRegText("ScreenMode", "1"));
    app.ReadSettings();
    // The default windowed mode stays, and ReadSettings does not rewrite the text value it
    // rejected.
    EXPECT_TRUE(app.mIsWindowed);
    std::string text;
    EXPECT_TRUE(app.ReadRegText("ScreenMode", text));
    EXPECT_EQ(text, "1");
}

TEST_F(SettingsTest, EmptyKeyTouchesNothing) {
    TestApp app;
    // With no mRegKey set, neither ReadSettings nor WriteSettings creates anything under root.
    app.ReadSettings();
    app.WriteSettings();
    EXPECT_FALSE(app.WriteRegInt("X", 1));
    int v = 0;
    EXPECT_FALSE(app.ReadRegInt("X", v));
    std::vector<Vexa::FolderEntry> entries;
    Vexa::ListFolder(root, entries);
    EXPECT_TRUE(entries.empty());
}

TEST_F(SettingsTest, SubkeysTypesAndOddBytesRoundTrip) {
    TestApp app;
    app.mRegKey = "Quillmoth\\Zomlix";
    // The length argument keeps the embedded NUL and the text after it, which the literal alone
    // would cut off. The quote, backslash and newline must also survive the file format.
    const std::string odd("quote\" back\\ nl\n nul\0 end", 25);
    ASSERT_TRUE(app.WriteRegText("Test3D\\FailureReason", odd));
    ASSERT_TRUE(app.WriteRegBytes("Test3D\\DisplayGUID", {0, 1, 2, 250, 255}));
    ASSERT_TRUE(app.WriteRegInt("Test3D\\Version", -2));
    std::string text;
    std::vector<uint8_t> bytes;
    int v = 0;
    ASSERT_TRUE(app.ReadRegText("Test3D\\FailureReason", text));
    EXPECT_EQ(text, odd);
    ASSERT_TRUE(app.ReadRegBytes("Test3D\\DisplayGUID", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2, 250, 255}));
    ASSERT_TRUE(app.ReadRegInt("Test3D\\Version", v));
    EXPECT_EQ(v, -2);
    EXPECT_FALSE(app.ReadRegInt("Test3D\\FailureReason", v));  // a string is not a number
    // Each backslash-separated part of the key becomes a folder that holds its own settings.reg.
    EXPECT_TRUE(Vexa::FileExists(root + "/Quillmoth/Zomlix/Test3D/settings.reg"));
    app.DeleteRegValue("Test3D\\Version");
    EXPECT_FALSE(app.ReadRegInt("Test3D\\Version", v));
}

TEST_F(SettingsTest, DamagedLinesAreSkippedAndKeysStayInsideTheSettingsFolder) {
    Vexa::MakeDirectories(root + "/K");
    // Hand-written lines: B has no hex digits, D has a non-hex byte, and the last line ends
    // without a newline.
    std::ofstream(root + "/K/settings.reg") << "\"A\" = dword:0000000a\n\"B\" = dword:zz\n\"C = string:\"x\n"
                                               "garbage\n\"D\" = hex(3):0g\n\"E\" = string:\"ok\"\n\"F\" = dword:00000001";
    int type = 0;
    std::vector<uint8_t> data;
    EXPECT_TRUE(Vexa::RegistryRead("K", "A", type, data));
    EXPECT_FALSE(Vexa::RegistryRead("K", "B", type, data));
    EXPECT_FALSE(Vexa::RegistryRead("K", "D", type, data));
    EXPECT_TRUE(Vexa::RegistryRead("K", "E", type, data));
    EXPECT_TRUE(Vexa::RegistryRead("K", "F", type, data));  // no final newline needed
    // The .. parts are dropped, so the path still resolves under root.
    EXPECT_EQ(Vexa::RegistryFilePath("..\\..\\etc"), root + "/etc/settings.reg");
}

} // namespace
