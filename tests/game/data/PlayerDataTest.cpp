/*
 * Tests the player data file, a flat run of text fields in which each character is XORed with kKey
 * and each field ends with the key byte itself. Fields and Encode turn raw bytes into field
 * strings and back, so a test can both inspect what SavePlayerData wrote and hand LoadPlayerData a
 * crafted file. The fixture points XDG_DATA_HOME at a fresh temporary folder, so PlayerDataPath
 * resolves inside it. After each test it frees the loaded data and removes the folder. Cases cover
 * first-run defaults, an exact load-and-save round trip, and tolerance of empty profiles, short
 * files and overlong names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/Paths.h"
#include "game/data/PlayerData.h"

namespace {

constexpr unsigned char kKey = 0xC6;

// Every key byte starts a new field, so a well-formed file leaves one trailing empty field, which
// is dropped here. For example A, key, B, key gives {"A", "B", ""} before pop_back. Empty input
// gives an empty vector.
std::vector<std::string> Fields(const std::vector<unsigned char>& bytes) {
    std::vector<std::string> out(1);
    for (unsigned char b : bytes) {
        if (b == kKey) out.emplace_back();
        else out.back() += static_cast<char>(b ^ kKey);
    }
    out.pop_back();  // after the last key byte
    return out;
}

// Inverse of Fields: every field, an empty one included, gets its own closing key byte.
std::vector<unsigned char> Encode(const std::vector<std::string>& fields) {
    std::vector<unsigned char> out;
    for (const std::string& f : fields) {
        for (char c : f) out.push_back(static_cast<unsigned char>(c) ^ kKey);
        out.push_back(kKey);
    }
    return out;
}

std::string Tag(char c, int i) {
    std::string s(1, c);
    s += std::to_string(i);
    return s;
}

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zomlix-player-XXXXXX";
        root = mkdtemp(tmpl);
        // Overwrites any value already set, so PlayerDataPath lands under the temporary root, as
        // the first test checks.
        setenv("XDG_DATA_HOME", root.c_str(), 1);
    }
    void TearDown() override {
        FreePlayerData();
        unsetenv("XDG_DATA_HOME");
        std::system(("rm -rf " + root).c_str());
    }
    std::vector<unsigned char> FileBytes() {
        std::vector<unsigned char> bytes;
        Vexa::ReadWholeFile(PlayerDataPath(), bytes);
        return bytes;
    }
    void WriteFile(const std::vector<unsigned char>& bytes) {
        std::ofstream(PlayerDataPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string root;
};

TEST_F(PlayerDataTest, FirstRunWritesTheDefaults) {
    EXPECT_EQ(PlayerDataPath(), root + "/Quillmoth/Lanternfall.cfg");
    LoadPlayerData();
    EXPECT_EQ(HiScores.Count(), 10);
    EXPECT_EQ(Profiles.Count(), 5);
    ASSERT_TRUE(SavePlayerData());
    const std::vector<std::string> f = Fields(FileBytes());
    // The layout in the round-trip test is 10 three-field high scores, 6 four-field profile slots,
    // one extra value and 56 level values: 30 + 24 + 1 + 56 = 111.
    ASSERT_EQ(f.size(), 111u);
    EXPECT_EQ((std::vector<std::string>(f.begin(), f.begin() + 3)), (std::vector<std::string>{"MORVIK", "12", "43240"}));
    EXPECT_EQ((std::vector<std::string>(f.begin() + 27, f.begin() + 30)), (std::vector<std::string>{"WYLL", "4", "6330"}));
    EXPECT_EQ((std::vector<std::string>(f.begin() + 46, f.begin() + 54)),
              (std::vector<std::string>{"HESKO", "2", "520", "3", "", "", "", ""}));
    EXPECT_EQ(f[54], "0");
    for (size_t i = 55; i < 111; ++i) EXPECT_EQ(f[i], "100");
    // 43240 is its five digits, each XORed with the key, and then the key byte.
    const std::vector<unsigned char> bytes = FileBytes();
    const std::vector<unsigned char> expect = {'4' ^ kKey, '3' ^ kKey, '2' ^ kKey, '4' ^ kKey, '0' ^ kKey, kKey};
    // The first two fields, "MORVIK" (6 characters plus the key) and "12" (2 plus the key), fill
    // bytes 0 to 9, so the third field starts at byte 10.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 10, bytes.begin() + 16), expect);
}

TEST_F(PlayerDataTest, LoadingAndSavingReproducesTheFile) {
    std::vector<std::string> f;
    for (int i = 0; i < 10; ++i) f.insert(f.end(), {Tag('P', i), std::to_string(i), std::to_string(-i * 7)});
    for (int i = 0; i < 6; ++i) f.insert(f.end(), {Tag('Q', i), "1", "2", "3"});
    // A negative extra value checks that the sign survives the round trip.
    f.push_back("-5");
    for (int i = 0; i < 56; ++i) f.push_back(std::to_string(i * 3));
    const std::vector<unsigned char> original = Encode(f);
    WriteFile(original);
    LoadPlayerData();
    EXPECT_EQ(ExtraValue, -5);
    EXPECT_EQ(LevelValues[55], 165);
    ASSERT_TRUE(SavePlayerData());
    // Byte equality means the save writes the same field text, in the same order, that the loader
    // read.
    EXPECT_EQ(FileBytes(), original);
}

TEST_F(PlayerDataTest, EmptyProfilesMoveToTheEndAndShortFilesReadAsEmpty) {
    std::vector<std::string> f;
    for (int i = 0; i < 10; ++i) f.insert(f.end(), {"N", "1", "2"});
    // The first profile slot has an empty name and the second is "Alive". The file ends after its
    // fourth field, so the later profiles, the extra value and the level values have no data.
    f.insert(f.end(), {"", "9", "9", "9", "Alive", "4", " -12x", "junk"});
    WriteFile(Encode(f));
    LoadPlayerData();
    ASSERT_EQ(Profiles.Count(), 6);
    PlayerProfileItem* p = Profiles.Head();
    EXPECT_STREQ(p->name, "Alive");
    // " -12x" reads as -12, so a leading space and trailing non-digits are tolerated, while "junk"
    // reads as 0.
    EXPECT_EQ(p->value2, -12);
    EXPECT_EQ(p->value3, 0);
    for (p = p->Next(); p; p = p->Next()) {
        EXPECT_STREQ(p->name, "");
        EXPECT_EQ(p->value1, 0);
    }
    EXPECT_EQ(ExtraValue, 0);
    EXPECT_EQ(LevelValues[0], 0);

    // A field longer than a hundred characters is cut, not allowed to overrun the name.
    std::vector<std::string> longName(f.begin(), f.begin() + 30);
    // Only the first 30 fields, the high scores, are kept, and the first name is given 150
    // characters.
    longName[0] = std::string(150, 'L');
    WriteFile(Encode(longName));
    LoadPlayerData();
    EXPECT_EQ(std::string(HiScores.Head()->name), std::string(100, 'L'));
}

} // namespace
