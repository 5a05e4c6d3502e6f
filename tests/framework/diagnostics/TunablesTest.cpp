/*
 * Tests the tunable-value registry. It parses M() and numbered Mn() marks out of source lines, and
 * rereads registered files so that each mark's value replaces its literal. It also reports no
 * changes, two unnumbered marks on a line, and files that cannot be opened. The fixture writes
 * files under the "tunables" state folder and collects the messages that Reread passes to its
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/diagnostics/Tunables.h"
#include "framework/diagnostics/TunableRegistry.h"
#include "framework/platform/Paths.h"

namespace {

struct Message {
    std::string mText;
    std::string mCaption;
};

class TunablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vexa::SetStateFolderKey("tunables");
        folder = Vexa::StateFolder();
        registry.SetNewestSeen(1000);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(Vexa::WriteFileAtomic(path, text.data(), text.size()));
        return path;
    }
    bool Reread() {
        messages.clear();
        return registry.Reread([this](const std::string& text, const std::string& caption) {
            messages.push_back({text, caption});
        });
    }
    std::string folder;
    Vexa::TunableRegistry registry;
    std::vector<Message> messages;
};

TEST_F(TunablesTest, ParsesEveryMarkOfALine) {
    struct Case {
        const char* line;
        bool ok;
        std::vector<std::pair<int, double>> marks;
    };
    // M is mark 0 and Mn is mark n. A letter just before M stops a mark, an underscore does not. A
    // non-number is skipped, and 4e2 reads as 400. A bare "M(" gives no marks, and a repeated M or
    // Mn on one line fails the line.
    const Case cases[] = {
        {"float speed = M(0.35f);", true, {{0, 0.35}}},
        {"Move(M1(10), M2(-2.5), M3( 7 ));", true, {{1, 10}, {2, -2.5}, {3, 7}}},
        {"int n = SUM(4) + NUM1(5);", true, {}},  // a letter before the M: not a mark
        {"x = _M(3) + M9(x) + 2*M4(4e2);", true, {{0, 3}, {4, 400}}},
        {"y = M(1) + M1(2);", true, {{0, 1}, {1, 2}}},
        {"M(", true, {}},
        {"z = M(1) + M(2);", false, {}},
        {"z = M2(1) + M2(2);", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::pair<int, Vexa::TunableValue>> marks;
        ASSERT_EQ(Vexa::TunableRegistry::ParseLine(c.line, marks), c.ok);
        if (!c.ok) continue;
        ASSERT_EQ(marks.size(), c.marks.size());
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].first, c.marks[i].first);
            EXPECT_DOUBLE_EQ(marks[i].second.mDouble, c.marks[i].second);
            // The integer value is the number cut toward zero: -2.5 gives -2, 0.35 gives 0.
            EXPECT_EQ(marks[i].second.mInt, static_cast<long long>(c.marks[i].second));
        }
    }
}

TEST_F(TunablesTest, RereadStoresTheValuesOfAChangedFile) {
    const std::string path = Write("speed.cpp",
                                   "// speeds\n"
                                   "float a = M(0.5f);\n"
                                   "int b = M1(3) + M2(4);\n");
    Vexa::TunableFile& file = registry.Register(path);
    // Value takes the mark number, the line and the literal; until a reread the literal is
    // returned.
    EXPECT_FLOAT_EQ(file.Value(0, 2, 9.0f), 9.0f) << "before a re-read the literal stands";
    ASSERT_TRUE(Reread());
    EXPECT_TRUE(messages.empty());
    EXPECT_FLOAT_EQ(file.Value(0, 2, 9.0f), 0.5f);
    EXPECT_EQ(file.Value(1, 3, 0), 3);
    EXPECT_EQ(file.Value(2, 3, 0), 4);
    EXPECT_EQ(file.Value(0, 3, 77), 77) << "no unnumbered mark on line 3";
    // Registering a path again returns the same file object.
    EXPECT_EQ(&registry.Register(path), &file);

    // Nothing newer since: a warning naming the files parsed, and no success.
    EXPECT_FALSE(Reread());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].mCaption, "MODVAL WARNING!");
    // Each parsed path follows on its own line after CRLF and two spaces.
    EXPECT_EQ(messages[0].mText, "WARNING: No file changes detected.  Files parsed: \r\n  " + path);
}

TEST_F(TunablesTest, TwoUnnumberedMarksOnALineStopTheReread) {
    const std::string path = Write("twice.cpp", "int a = 1;\nint b = M(1) + M(2);\n");
    registry.Register(path);
    EXPECT_FALSE(Reread());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].mCaption, "MODVAL ERROR");
    // The error names the file and its 1-based line, and the reread stops with no values stored.
    EXPECT_EQ(messages[0].mText,
              "ERROR in " + path +
                  " on line 2: If you want to use more than one M() value per line, you must use the numbered "
                  "macros (ie: M1(), M2(), M3(), etc), using each one a maximum of once per line.  Alternatively, "
                  "you may split up your statement into multiple lines.");
}

TEST_F(TunablesTest, AMissingFileOrNoFilesAreReported) {
    EXPECT_FALSE(Reread());
    ASSERT_EQ(messages.size(), 1u);
    // With nothing registered the list of parsed files reads "none".
    EXPECT_EQ(messages[0].mText, "WARNING: No file changes detected.  Files parsed: \r\n  none");

    registry.Register(folder + "/gone.cpp");
    EXPECT_FALSE(Reread());
    ASSERT_EQ(messages.size(), 1u);
    // An unreadable file has its own caption, with "!", unlike a parse error.
    EXPECT_EQ(messages[0].mCaption, "MODVAL ERROR!");
    EXPECT_EQ(messages[0].mText, "ERROR: Unable to open " + folder + "/gone.cpp for reparsing.");
}

TEST(TunableMarks, CompileToTheirLiteralsUntilReread) {
    // This file registers itself through the header in development builds; either way a mark is its literal.
    const double speed = M(0.75);
    const int count = M1(12) + M2(30);
    EXPECT_DOUBLE_EQ(speed, 0.75);
    // 12 + 30: each mark is its literal.
    EXPECT_EQ(count, 42);
#ifndef NDEBUG
    bool registered = false;
    // Builds without NDEBUG register this file through the header; the path must also exist on
    // disk.
    for (const std::string& f : Vexa::GetTunableRegistry().Files())
        registered |= f.ends_with("/tests/framework/diagnostics/TunablesTest.cpp") && Vexa::FileExists(f);
    EXPECT_TRUE(registered);
#endif
}

} // namespace
