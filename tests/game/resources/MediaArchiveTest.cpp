/*
 * Tests the media archive, a file holding a count and then, for each entry, a name length, the
 * name XORed with kNameKey, a size, and the data XORed with kDataKey. ArchiveIndex is a shared
 * list of ArchiveItems. WriteArchiveFile writes that list out, ReadArchiveIndexFrom refills it
 * with names and data offsets, and ReadArchiveItemData reads an entry's bytes at its offset. The
 * packer functions fill the index from a media folder and then write the archive. Because the
 * index is global, the fixture empties it before and after every test and closes the archive, and
 * ReadBack empties it before each reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/Paths.h"
#include "game/resources/MediaArchive.h"

namespace {

class MediaArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zomlix-archive-XXXXXX";
        root = mkdtemp(tmpl);
        ArchiveIndex().DeleteAll();
    }
    void TearDown() override {
        ArchiveIndex().DeleteAll();
        CloseArchive();
        std::system(("rm -rf " + root).c_str());
    }
    void WriteFile(const std::string& rel, const std::string& contents) {
        Vexa::MakeDirectories(root + "/" + rel.substr(0, rel.find_last_of('/')));
        std::ofstream(root + "/" + rel, std::ios::binary) << contents;
    }
    // Rebuilds the index from the file alone and returns each name with the offset of its data, so
    // a test sees just what a later reader would.
    std::vector<std::pair<std::string, int>> ReadBack(const std::string& path) {
        ArchiveIndex().DeleteAll();
        ReadArchiveIndexFrom(path);
        std::vector<std::pair<std::string, int>> out;
        for (ArchiveItems* i = ArchiveIndex().Head(); i; i = i->Next()) out.emplace_back(i->name, i->offset);
        return out;
    }
    std::string root;
};

TEST_F(MediaArchiveTest, SmallArchiveHasTheDocumentedLayout) {
    ArchiveIndex().AddTail(new ArchiveItems("Logo.png", 3, 0, reinterpret_cast<const unsigned char*>("PNG")));
    ArchiveIndex().AddTail(new ArchiveItems("a.txt", 0, 0, reinterpret_cast<const unsigned char*>("")));
    const std::string path = root + "/media.vur";
    ASSERT_TRUE(WriteArchiveFile(path));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(Vexa::ReadWholeFile(path, bytes));
    ASSERT_EQ(bytes.size(), 30u);
    EXPECT_EQ(bytes[0], 2);
    // The layout is a 4-byte count, then for Logo.png a length byte of 8 at byte 4, the name at 5
    // to 12, a 4-byte size at 13 to 16, and its data from 17. a.txt follows with its length byte
    // at 20, its name at 21 to 25 and its size at 26 to 29, and its empty data ends the file at
    // 30.
    EXPECT_EQ(bytes[4], 8);
    EXPECT_EQ(bytes[5], 'L' ^ kNameKey);
    EXPECT_EQ(bytes[13], 3);
    EXPECT_EQ(bytes[17], 'P' ^ kDataKey);
    // Names come back upper-cased, and 17 and 30 are where each entry's data begins.
    EXPECT_EQ(ReadBack(path), (std::vector<std::pair<std::string, int>>{{"LOGO.PNG", 17}, {"A.TXT", 30}}));

    std::vector<unsigned char> data;
    // Mixed-case lookups find the upper-cased names, so FindArchiveItem ignores case.
    ASSERT_TRUE(ReadArchiveItemData(*FindArchiveItem("logo.PNG"), data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "PNG");
    ASSERT_TRUE(ReadArchiveItemData(*FindArchiveItem("A.txt"), data));
    // A zero-size entry reads successfully as no bytes.
    EXPECT_TRUE(data.empty());
}

TEST_F(MediaArchiveTest, PackerWalksEveryFolderAndSkipsDotFiles) {
    WriteFile("media/a/x.png", "first");
    WriteFile("media/b/x.png", "second!");
    WriteFile("media/b/deeper/Word.fb", "w");
    WriteFile("media/.hidden", "no");
    WriteFile("media/a/.also-hidden", "no");
    WriteFile("media/.git/config", "no");
    // The packer walks root/media and leaves out the three dot entries, the .git folder included.
    // Names keep no folder part, so the two x.png files share a name.
    ASSERT_TRUE(PackMediaFolderAt(root));
    std::vector<std::string> names;
    for (ArchiveItems* i = ArchiveIndex().Head(); i; i = i->Next()) names.push_back(i->name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Word.fb", "x.png", "x.png"}));  // the packer keeps the case

    // The packer writes its archive to root/media.vur, beside the media folder.
    auto back = ReadBack(root + "/media.vur");
    ASSERT_EQ(back.size(), 3u);
    int sizes = 0;
    for (ArchiveItems* i = ArchiveIndex().Head(); i; i = i->Next()) sizes += i->size;
    // 5, 7 and 1 are the lengths of "first", "second!" and "w".
    EXPECT_EQ(sizes, 5 + 7 + 1);
}

TEST_F(MediaArchiveTest, LongNamesAreCutToOneHundredCharacters) {
    const std::string hundred(100, 'n'), longer(120, 'm');
    ArchiveIndex().AddTail(new ArchiveItems(hundred.c_str(), 1, 0, reinterpret_cast<const unsigned char*>("1")));
    ArchiveIndex().AddTail(new ArchiveItems(longer.c_str(), 1, 0, reinterpret_cast<const unsigned char*>("2")));
    const std::string path = root + "/media.vur";
    ASSERT_TRUE(WriteArchiveFile(path));
    std::vector<unsigned char> bytes;
    Vexa::ReadWholeFile(path, bytes);
    EXPECT_EQ(bytes[4], 100);
    // The second entry's length byte sits after 4 count bytes, 1 length byte, 100 name bytes, 4
    // size bytes and 1 data byte, at offset 110, and it also reads 100.
    EXPECT_EQ(bytes[4 + 1 + 100 + 4 + 1], 100);
    auto back = ReadBack(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].first, std::string(100, 'N'));
    EXPECT_EQ(back[1].first, std::string(100, 'M'));
}

TEST_F(MediaArchiveTest, TruncatedOrDamagedArchiveKeepsWhatWasReadWhole) {
    for (const char* n : {"one.txt", "two.txt", "three.txt"})
        ArchiveIndex().AddTail(new ArchiveItems(n, 4, 0, reinterpret_cast<const unsigned char*>("data")));
    const std::string path = root + "/media.vur";
    ASSERT_TRUE(WriteArchiveFile(path));
    std::vector<unsigned char> whole;
    Vexa::ReadWholeFile(path, whole);
    // Entry ends: 4 + (1+7+4+4) = 20, + 16 = 36, + (1+9+4+4) = 54.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(whole.data()),
                                                                       static_cast<std::streamsize>(cut));
        // An entry whose last byte is cut off is lost, but every entry before it is kept. Cuts 0
        // to 19 give none, and the whole 54-byte file gives three.
        const size_t expected = cut >= 54 ? 3 : cut >= 36 ? 2 : cut >= 20 ? 1 : 0;
        EXPECT_EQ(ReadBack(path).size(), expected) << cut;
    }
    // Sizes that point past the end, negative sizes and absurd counts stop the reader cleanly.
    unsigned seed = 11;
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bad = whole;
        seed = seed * 1103515245u + 12345u;
        // A fixed-seed linear congruential step picks one byte and one bit to flip, so the 300
        // damaged files are the same on every run.
        bad[(seed >> 8) % bad.size()] ^= static_cast<unsigned char>(1u << ((seed >> 3) % 8));
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bad.data()),
                                                                       static_cast<std::streamsize>(bad.size()));
        // Damage may drop entries, but the reader never reports more than the three that were
        // written.
        EXPECT_LE(ReadBack(path).size(), 3u);
    }
    // A missing file leaves the index empty.
    EXPECT_TRUE(ReadBack(root + "/missing.vur").empty());
}

TEST_F(MediaArchiveTest, ReadingTheIndexAgainReplacesItsEntries) {
    WriteFile("media/a.txt", "alpha");
    WriteFile("media/b.txt", "beta");
    const std::string path = root + "/media.vur";
    // Packing leaves the packed entries in the index; the archive read after it (as at start-up
    // with the packer run first) and a second reading both list each entry once.
    ASSERT_TRUE(PackFolderTo(root + "/media", path));
    for (int reading = 0; reading < 2; ++reading) {
        ReadArchiveIndexFrom(path);
        ASSERT_EQ(ArchiveIndex().Count(), 2) << reading;
        std::vector<unsigned char> bytes;
        // Reading "beta" back shows that the offsets from each fresh reading still point at the
        // right data.
        ASSERT_TRUE(ReadArchiveItemData(*FindArchiveItem("B.TXT"), bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "beta");
    }
}

TEST_F(MediaArchiveTest, PackerTakesEntriesByNameWhateverOrderTheFolderLists) {
    for (const char* name : {"media/m/q.txt", "media/b/z.txt", "media/z.txt", "media/a.txt", "media/m/c.txt"})
        WriteFile(name, name);
    ASSERT_TRUE(PackMediaFolderAt(root));
    std::vector<int> sizes;
    for (ArchiveItems* i = ArchiveIndex().Head(); i; i = i->Next()) sizes.push_back(i->size);
    // a.txt, b/z.txt, m/c.txt, m/q.txt, z.txt
    EXPECT_EQ(sizes, (std::vector<int>{11, 13, 13, 13, 11}));
    std::vector<std::string> names;
    for (ArchiveItems* i = ArchiveIndex().Head(); i; i = i->Next()) names.push_back(i->name);
    // Names carry no folder, so only the sizes above show that the order goes by full path within
    // media.
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "z.txt", "c.txt", "q.txt", "z.txt"}));
}

TEST_F(MediaArchiveTest, PackerDoesNotWriteThroughAFailedFile) {
    WriteFile("media/x.txt", "x");
    // A folder sitting at the archive path makes the archive write fail, and the packer has to
    // report that as false.
    ASSERT_TRUE(Vexa::MakeDirectories(root + "/media.vur"));  // a folder where the archive should go
    EXPECT_FALSE(PackMediaFolderAt(root));
}

} // namespace
