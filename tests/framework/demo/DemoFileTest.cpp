/*
 * Tests the demo file format: BuildDemo writes a DemoFileData to bytes, ParseDemo reads them back
 * and checks them against the running product version, and SaveDemoFile and LoadDemoFile do the
 * same through a file. Expected bytes come from HandMade, which lays out magic, version, seed,
 * product version, a marker section from version 2 on, the recorded total and the event stream.
 * Each kind of damaged input is checked for its exact error text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/demo/DemoFile.h"
#include "framework/platform/Paths.h"

namespace {

using namespace Vexa;

DemoFileData Sample() {
    DemoFileData demo;
    demo.mSeed = 0xC0FFEE;
    demo.mProductVersion = "1.0";
    demo.mMarkers = {{"first word", 120}, {"bomb", 9000}};
    demo.mRecordedTotal = 12345;
    demo.mStream = {0x15, 0x00, 0xFF};
    return demo;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Writes v low byte first, the order HandMade uses for every 32-bit field.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A file laid out by hand, so that the writer is checked against the format and not against itself.
std::vector<uint8_t> HandMade(int version, const std::string& product, const std::vector<uint8_t>& markerSection,
                              uint32_t total, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> out;
    Put32(out, kDemoMagic);
    Put32(out, static_cast<uint32_t>(version));
    // A fixed seed; a test that needs another one overwrites bytes 8 to 10.
    Put32(out, 77);
    // The product version length is a 16-bit little-endian count, followed by its bytes with no
    // terminator.
    out.push_back(static_cast<uint8_t>(product.size()));
    out.push_back(0);
    out.insert(out.end(), product.begin(), product.end());
    if (version > 1) {
        Put32(out, static_cast<uint32_t>(markerSection.size()));
        out.insert(out.end(), markerSection.begin(), markerSection.end());
    }
    Put32(out, total);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

TEST(DemoFileTest, WrittenFilesHaveTheStoredLayoutAndReadBack) {
    const std::vector<uint8_t> bytes = BuildDemo(Sample());
    std::vector<uint8_t> markers;
    Put32(markers, 2);
    for (auto [name, count] : {std::pair<std::string, uint32_t>{"first word", 120}, {"bomb", 9000}}) {
        markers.push_back(static_cast<uint8_t>(name.size()));
        markers.push_back(0);
        markers.insert(markers.end(), name.begin(), name.end());
        Put32(markers, count);
    }
    std::vector<uint8_t> expected = HandMade(2, "1.0", markers, 12345, {0x15, 0x00, 0xFF});
    // 0xC0FFEE written low byte first is EE FF C0 00, and byte 11 is already 0 from the seed 77.
    expected[8] = 0xEE, expected[9] = 0xFF, expected[10] = 0xC0;  // the sample's seed
    EXPECT_EQ(bytes, expected);

    DemoFileData back;
    std::string error;
    // The running product version "1.0" matches the sample's, so the version check passes.
    ASSERT_TRUE(ParseDemo(bytes.data(), bytes.size(), "1.0", back, error)) << error;
    EXPECT_EQ(back.mSeed, 0xC0FFEEu);
    EXPECT_EQ(back.mRecordedTotal, 12345);
    EXPECT_EQ(back.mStream, Sample().mStream);
    ASSERT_EQ(back.mMarkers.size(), 2u);
    EXPECT_EQ(back.mMarkers[1].mName, "bomb");
    EXPECT_EQ(back.mMarkers[1].mUpdateCount, 9000);
}

TEST(DemoFileTest, VersionOneFilesHaveNoMarkerSection) {
    // Version 1 has no marker section: HandMade skips it, and the reader must go straight from the
    // product version to the recorded total.
    const std::vector<uint8_t> bytes = HandMade(1, "1.0", {}, 500, {0x42});
    DemoFileData back;
    std::string error;
    ASSERT_TRUE(ParseDemo(bytes.data(), bytes.size(), "1.0", back, error)) << error;
    EXPECT_EQ(back.mVersion, 1);
    EXPECT_EQ(back.mRecordedTotal, 500);
    EXPECT_EQ(back.mStream, (std::vector<uint8_t>{0x42}));
    EXPECT_TRUE(back.mMarkers.empty());
}

TEST(DemoFileTest, EachDamageGivesItsErrorText) {
    const std::string invalid = "Invalid demo file.";
    std::vector<uint8_t> countTooLarge;
    // A marker count of 1000000 inside a five-byte section.
    Put32(countTooLarge, 1000000);
    countTooLarge.push_back(0);
    std::vector<uint8_t> wrongMagic = BuildDemo(Sample());
    wrongMagic[0] ^= 1;
    std::vector<uint8_t> sectionPastEnd = HandMade(2, "1.0", {0, 0, 0, 0}, 1, {1});
    // Byte 17 is the low byte of the section length, after magic, version, seed, the two length
    // bytes and "1.0"; a value of 255 runs past the file's end.
    sectionPastEnd[17] = 0xFF;  // the marker section length
    std::vector<uint8_t> versionTooLong = BuildDemo(Sample());
    versionTooLong[12] = 0xFF, versionTooLong[13] = 0xFF;  // a product version of 65535 bytes
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    } cases[] = {
        {"wrong magic", wrongMagic, invalid},
        {"other product", HandMade(2, "0.9", {0, 0, 0, 0}, 1, {1}), "This demo file appears to be for '0.9'"},
        {"section length past the end", sectionPastEnd, invalid},
        {"marker count the section cannot hold", HandMade(2, "1.0", countTooLarge, 1, {1}), invalid},
        {"no event stream", HandMade(2, "1.0", {0, 0, 0, 0}, 1, {}), invalid},
        {"product version past the end", versionTooLong, invalid},
        {"empty", {}, invalid},
    };
    for (const Case& c : cases) {
        DemoFileData back;
        std::string error;
        EXPECT_FALSE(ParseDemo(c.bytes.data(), c.bytes.size(), "1.0", back, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // Every cut of a good file short of its last byte fails cleanly.
    const std::vector<uint8_t> good = BuildDemo(Sample());
    // The bound stops each cut before the first event byte, so every cut lacks the event stream,
    // and all but the last also cut into the header.
    for (size_t n = 0; n < good.size() - Sample().mStream.size(); ++n) {
        DemoFileData back;
        std::string error;
        EXPECT_FALSE(ParseDemo(good.data(), n, "1.0", back, error)) << n;
        EXPECT_EQ(error, invalid) << n;
    }
}

TEST(DemoFileTest, FilesAreSavedWholeAndAMissingOneIsNamed) {
    const std::string folder = std::filesystem::temp_directory_path() / ("demo-file-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/run.dmo";
    ASSERT_TRUE(SaveDemoFile(path, Sample()));
    DemoFileData back;
    std::string error;
    EXPECT_TRUE(LoadDemoFile(path, "1.0", back, error)) << error;
    EXPECT_EQ(back.mRecordedTotal, 12345);
    // A missing file is reported by its path rather than as an invalid demo.
    EXPECT_FALSE(LoadDemoFile(folder + "/none.dmo", "1.0", back, error));
    EXPECT_EQ(error, "Demo file not found: " + folder + "/none.dmo");
    std::filesystem::remove_all(folder);
}

} // namespace
