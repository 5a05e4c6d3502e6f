/*
 * Tests DescParser through RecordingParser, which records each handled command as text with its
 * line, and each error with its line. Show turns a parsed element into text so that whole commands
 * compare as strings. The cases cover splitting and quoting, one error per malformed command,
 * definitions, the unindented-line option, and cut or damaged input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/DescParser.h"

namespace {

using namespace Vexa;

// A single element prints its string as stored, quotes included; a list prints its items
// space-separated in parentheses, recursing, so Cmd a (1, 2) prints as (Cmd a (1 2)).
std::string Show(const DataElement* e) {
    if (!e->IsList()) return static_cast<const SingleDataElement*>(e)->mString;
    std::string s = "(";
    const auto* list = static_cast<const ListDataElement*>(e);
    for (size_t i = 0; i < list->Size(); ++i) {
        if (i) s += ' ';
        s += Show((*list)[i]);
    }
    return s + ")";
}

class RecordingParser : public DescParser {
public:
    bool HandleCommand(const ListDataElement& params) override {
        mCommands.push_back(Show(&params));
        mLines.push_back(mCurrentLineNum);
        return true;
    }
    // Counts the error and keeps the current line, leaving the message and the return value to the
    // base class.
    bool Error(const std::string& message) override {
        ++mErrorCount;
        mErrorLine = mCurrentLineNum;
        return DescParser::Error(message);
    }
    std::vector<std::string> mCommands;
    std::vector<int> mLines;
    int mErrorCount = 0;
    int mErrorLine = 0;
};

TEST(DescParserTest, SplitsCommandsIntoElements) {
    struct Case {
        const char* text;
        std::vector<std::string> commands;
    };
    // Commas separate like spaces, # runs to the end of a line, backslash escapes a semicolon or
    // quote, empty commands vanish, and the last command needs no closing semicolon.
    const Case cases[] = {
        {"Cmd a \"b c\" 'd\"e' (1, 2 (3));", {"(Cmd a \"b c\" 'd\"e' (1 2 (3)))"}},
        {"# a comment; not a command\n  Cmd x;\n\t# another\nNext y", {"(Cmd x)", "(Next y)"}},
        {"Cmd a\\;b \\\"q;", {"(Cmd a;b \"q)"}},
        {"Cmd\r\n  spans\r\n  lines;;  ;", {"(Cmd spans lines)"}},
        {"Cmd \"semi;colon\" 'it''s';", {"(Cmd \"semi;colon\" 'it''s')"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        RecordingParser p;
        EXPECT_TRUE(p.LoadDescriptorText(c.text)) << c.text << " -> " << p.mError;
        EXPECT_EQ(p.mCommands, c.commands) << c.text;
    }
}

TEST(DescParserTest, ReportsMalformedCommandsOnceWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
        int line;
    };
    const Case cases[] = {
        {"Ok 1;\nCmd ab(c);", "Unexpected List Start", 2},
        {"Cmd a);", "Unexpected List End", 1},
        {"\n\nCmd (a (b);", "Unterminated List", 3},
        {"Cmd 'a;\nMore b;", "Unterminated Single Quotes", 1},
        {"Cmd \"a;", "Unterminated Double Quotes", 1},
        {"(a) b;", "Missing Command", 1},
    };
    for (const Case& c : cases) {
        RecordingParser p;
        EXPECT_FALSE(p.LoadDescriptorText(c.text)) << c.text;
        EXPECT_EQ(p.mError, c.error) << c.text;
        EXPECT_EQ(p.mErrorCount, 1) << c.text;
        EXPECT_EQ(p.mErrorLine, c.line) << c.text;
    }
}

TEST(DescParserTest, QuotesStayUntilDereferencedAndWordsNameDefinitions) {
    RecordingParser p;
    // Dereference gives a new element without the double quotes, which the test deletes; DataToInt
    // finds "size" under "SIZE", so definition names match regardless of case.
    p.mDefineMap["SIZE"] = new SingleDataElement("12");
    DataElement* out = nullptr;
    SingleDataElement quoted("\"Hello, there\"");
    ASSERT_TRUE(p.Dereference(&quoted, out));
    EXPECT_EQ(Show(out), "Hello, there");
    delete out;
    int v = 0;
    SingleDataElement word("size");
    ASSERT_TRUE(p.DataToInt(&word, v));
    EXPECT_EQ(v, 12);
    SingleDataElement unknown("Missing");
    EXPECT_FALSE(p.DataToInt(&unknown, v));
    EXPECT_EQ(p.mError, "Unable to Dereference \"Missing\"");
}

TEST(DescParserTest, UnindentedLineStartsANewCommandWhenAsked) {
    RecordingParser p;
    // An unindented line ends the command before it without a semicolon, and each command is
    // recorded at the line where it began.
    p.mCmdSep = DescParser::OPT_UNINDENTED_LINE_ENDS;
    EXPECT_TRUE(p.LoadDescriptorText("First a\n  b\nSecond c\n"));
    EXPECT_EQ(p.mCommands, (std::vector<std::string>{"(First a b)", "(Second c)"}));
    EXPECT_EQ(p.mLines, (std::vector<int>{1, 3}));
}

TEST(DescParserTest, NeverReadsPastCutOrDamagedInput) {
    const std::string good =
        "Define Rects ((0 0 8 8) (8 0 8 8));\nCreateLayer 'Main';\n# c\nLayerSetCharWidths Main (\"A\" \"B\") (8 9);\n"
        "LayerSetKerningPairs Main ('AB') (-2);\nCmd \"x\\\"y\" (a (b c)) 'q';";
    // No expectations: every prefix, then 500 rounds of three flipped bits, must only parse or
    // fail without crashing.
    for (size_t cut = 0; cut <= good.size(); ++cut) {
        RecordingParser p;
        p.LoadDescriptorText(good.substr(0, cut));
    }
    unsigned seed = 7;
    for (int round = 0; round < 500; ++round) {
        std::string text = good;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            text[(seed >> 8) % text.size()] ^= static_cast<char>(1u << ((seed >> 4) % 8));
        }
        RecordingParser p;
        p.LoadDescriptorText(text);
    }
}

} // namespace
