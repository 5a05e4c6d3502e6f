/*
 * Turns descriptor text into commands and gives command handlers ways to resolve their arguments.
 * LoadDescriptor reads a file, and LoadDescriptorText splits the text into commands at semicolons
 * or unindented lines, dropping comment lines; ParseCommand then splits each command into words
 * and nested lists and passes the top list to the subclass's HandleCommand. Handlers call the
 * DataTo helpers, which dereference an element (removing quotes and replacing defined names with
 * their values) and convert the copy to a string, number or vector. Every element built, in
 * parsing and in dereferencing, is charged against one budget per text, list depth is bounded in
 * both, and only the first error message is kept.
 */
#include "framework/graphics/DescParser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "framework/InputLimits.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

// Only these four characters count as blanks; other control characters are word characters.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Upper(std::string s) {
    // toupper gets an unsigned char because a negative char value is not valid input for it.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Only the first character decides; Unquote separately checks that the last one matches.
bool IsQuoted(const std::string& s) { return !s.empty() && (s[0] == '"' || s[0] == '\''); }

// Elements and list depth of a stored value (a definition), whose depth is bounded already.
void Measure(const DataElement* e, int64_t& count, int& depth, int level = 1) {
    // Counts every node including the root, with the root at level 1: (a (b c)) gives count 5 and
    // depth 3.
    ++count;
    depth = std::max(depth, level);
    if (e->IsList())
        for (const DataElement* child : static_cast<const ListDataElement*>(e)->mElements)
            Measure(child, count, depth, level + 1);
}

} // namespace

DescParser::DescParser() = default;

DescParser::~DescParser() {
    // Definition values are owned by the parser and freed here, so each value stored in mDefineMap
    // must be heap-allocated and not deleted elsewhere.
    for (auto& entry : mDefineMap) delete entry.second;
}

bool DescParser::Error(const std::string& message) {
    // Keeps only the first message so the root cause survives the failures that unwind from it,
    // and returns false so callers can write return Error(...).
    if (mError.empty()) mError = message;
    return false;
}

DataElement* DescParser::GetDefine(const std::string& name) {
    // Names are upper-cased before the lookup, so a descriptor's spelling matches keys stored in
    // upper case whatever its case.
    auto it = mDefineMap.find(Upper(name));
    return it == mDefineMap.end() ? nullptr : it->second;
}

bool DescParser::IsImmediate(const std::string& word) {
    // Quoted words are literal; otherwise the whole word must parse as a number and end in a digit
    // or '.': 12, -3. and 1e5 pass, inf, nan and 0x1F fail on their last character, and 1e fails
    // because strtod stops before the e.
    if (IsQuoted(word)) return true;
    if (word.empty()) return false;
    const char* s = word.c_str();
    char* end = nullptr;
    errno = 0;
    std::strtod(s, &end);
    return end && *end == '\0' && end != s && (std::isdigit(static_cast<unsigned char>(word.back())) || word.back() == '.');
}

std::string DescParser::Unquote(const std::string& word) {
    // Strips the outer quotes only when the word has at least two characters and starts and ends
    // with the same quote: 'abc' gives abc, while "abc' comes back unchanged.
    if (word.size() >= 2 && IsQuoted(word) && word.back() == word.front()) return word.substr(1, word.size() - 2);
    return word;
}

bool DescParser::ChargeElements(int64_t n) {
    // The count runs over the whole text being loaded (LoadDescriptorText resets it), so many
    // small commands and dereferences share one budget.
    mElementsBuilt += n;
    return mElementsBuilt <= Limits::kMaxDescriptorElements ? true : Error("Descriptor Too Large");
}

int64_t DescParser::CountElements(const DataElement* e) {
    // Only the node count is returned; the depth that Measure also finds is discarded.
    int64_t count = 0;
    int depth = 0;
    Measure(e, count, depth);
    return count;
}

// Treats in as sitting at level 1 of the value being built.
bool DescParser::Dereference(const DataElement* in, DataElement*& out) { return DereferenceAt(in, out, 1); }

// depth: the list level `in` sits at in the value being built; definitions pasted in count too.
bool DescParser::DereferenceAt(const DataElement* in, DataElement*& out, int depth) {
    // out stays null on every failure, and a partly built list is deleted before returning, so the
    // caller owns out only when true comes back.
    out = nullptr;
    if (depth > Limits::kMaxDescriptorDepth) return Error("Lists Nested Too Deeply");
    // Each node visited costs one element, including a name that is about to be replaced by its
    // definition.
    if (!ChargeElements(1)) return false;
    if (in->IsList()) {
        auto* list = new ListDataElement();
        for (const DataElement* e : static_cast<const ListDataElement*>(in)->mElements) {
            DataElement* d = nullptr;
            if (!DereferenceAt(e, d, depth + 1)) {
                delete list;
                return false;
            }
            list->Add(d);
        }
        out = list;
        return true;
    }
    const std::string& word = static_cast<const SingleDataElement*>(in)->mString;
    if (IsQuoted(word)) {
        // The copy loses its quotes, so a quoted word is never looked up as a name: '12' and 12
        // both end as the text 12.
        out = new SingleDataElement(Unquote(word));
        return true;
    }
    if (IsImmediate(word)) {
        out = new SingleDataElement(word);
        return true;
    }
    if (DataElement* def = GetDefine(word)) {
        // Lists were dereferenced when defined; a single value may still be quoted or name another.
        if (def->IsList()) {
            // The pasted list's root takes the place of in at level depth, so its deepest level is
            // depth - 1 + defDepth: at depth 2 a definition of depth 3 reaches level 4.
            int64_t count = 0;
            int defDepth = 0;
            Measure(def, count, defDepth);
            if (depth - 1 + defDepth > Limits::kMaxDescriptorDepth) return Error("Lists Nested Too Deeply");
            // Charges the whole pasted tree, since Duplicate builds that many new nodes.
            if (!ChargeElements(count)) return false;
        }
        // Lists are copied as stored; a single value is dereferenced again and counts one step in
        // mDerefDepth, so a name that leads back to itself fails at the 33rd lookup instead of
        // recursing without end.
        if (def->IsList() || ++mDerefDepth > 32) {
            out = def->IsList() ? def->Duplicate() : nullptr;
            if (!out) {
                mDerefDepth = 0;
                return Error("Unable to Dereference \"" + word + "\"");
            }
            mDerefDepth = 0;
            return true;
        }
        // Same depth: the definition's value replaces in rather than nesting under it.
        bool ok = DereferenceAt(def, out, depth);
        // Reset once the innermost lookup of the chain returns, so the next element's lookups
        // count from zero.
        mDerefDepth = 0;
        return ok;
    }
    return Error("Unable to Dereference \"" + word + "\"");
}

bool DescParser::ValueToString(const DataElement* value, std::string& out) {
    // Lists are rejected here; list values go through the vector and list helpers.
    if (value->IsList()) return Error("Invalid Paramater Type");
    out = static_cast<const SingleDataElement*>(value)->mString;
    return true;
}

bool DescParser::ValueToInt(const DataElement* value, int& out) {
    std::string s;
    if (!ValueToString(value, s)) return false;
    char* end = nullptr;
    errno = 0;
    // Base 10 only, so 0x10 fails at the x; strtol skips leading blanks, and the end check rejects
    // trailing text such as 12px.
    long v = std::strtol(s.c_str(), &end, 10);
    // Numbers are pixels, sizes and orders: nothing sensible is anywhere near the limit.
    if (s.empty() || *end != '\0' || errno == ERANGE || v < -Limits::kMaxDescriptorNumber ||
        v > Limits::kMaxDescriptorNumber)
        return Error("Invalid Paramater Type");
    out = static_cast<int>(v);
    return true;
}

bool DescParser::ValueToDouble(const DataElement* value, double& out) {
    std::string s;
    if (!ValueToString(value, s)) return false;
    char* end = nullptr;
    // errno is not consulted: an overflow gives HUGE_VAL, whose magnitude the limit check rejects.
    out = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !(std::fabs(out) <= Limits::kMaxDescriptorNumber))  // NaN too
        return Error("Invalid Paramater Type");
    return true;
}

template <typename T, typename F>
static bool ListValues(DescParser& p, const DataElement* value, std::vector<T>& out, F convert) {
    // Only a list is accepted and out is cleared first; when a member fails to convert, false is
    // returned with out holding the members converted before it.
    if (!value->IsList()) return p.Error("Invalid Paramater Type");
    out.clear();
    for (const DataElement* e : static_cast<const ListDataElement*>(value)->mElements) {
        T v{};
        if (!(p.*convert)(e, v)) return false;
        out.push_back(v);
    }
    return true;
}

bool DescParser::ValueToIntVector(const DataElement* value, std::vector<int>& out) {
    return ListValues(*this, value, out, &DescParser::ValueToInt);
}
bool DescParser::ValueToDoubleVector(const DataElement* value, std::vector<double>& out) {
    return ListValues(*this, value, out, &DescParser::ValueToDouble);
}
bool DescParser::ValueToStringVector(const DataElement* value, std::vector<std::string>& out) {
    return ListValues(*this, value, out, &DescParser::ValueToString);
}

// Dereferences in, then converts the value.
template <typename T>
static bool Deref(DescParser& p, const DataElement* in, T& out, bool (DescParser::*convert)(const DataElement*, T&)) {
    DataElement* d = nullptr;
    if (!p.Dereference(in, d)) return false;
    // Conversion works on the dereferenced copy, which hold frees whether or not conversion
    // succeeds.
    std::unique_ptr<DataElement> hold(d);
    return (p.*convert)(d, out);
}

bool DescParser::DataToString(const DataElement* in, std::string& out) { return Deref(*this, in, out, &DescParser::ValueToString); }
bool DescParser::DataToInt(const DataElement* in, int& out) { return Deref(*this, in, out, &DescParser::ValueToInt); }
bool DescParser::DataToDouble(const DataElement* in, double& out) { return Deref(*this, in, out, &DescParser::ValueToDouble); }
bool DescParser::DataToIntVector(const DataElement* in, std::vector<int>& out) {
    return Deref(*this, in, out, &DescParser::ValueToIntVector);
}
bool DescParser::DataToDoubleVector(const DataElement* in, std::vector<double>& out) {
    return Deref(*this, in, out, &DescParser::ValueToDoubleVector);
}
bool DescParser::DataToStringVector(const DataElement* in, std::vector<std::string>& out) {
    return Deref(*this, in, out, &DescParser::ValueToStringVector);
}

bool DescParser::DataToList(const DataElement* in, ListDataElement& out) {
    DataElement* d = nullptr;
    if (!Dereference(in, d)) return false;
    std::unique_ptr<DataElement> hold(d);
    if (!d->IsList()) return Error("Invalid Paramater Type");
    // Assignment deep-copies the members; hold then frees the dereferenced original.
    out = *static_cast<ListDataElement*>(d);
    return true;
}

// Splits one command's text into elements and hands them to the subclass.
bool DescParser::ParseCommand(const std::string& text, int line) {
    // mCurrentLine and mCurrentLineNum describe this command for error reports; the Done guard
    // clears mInCommand on every return, the early error returns included.
    mCurrentLine = text;
    mCurrentLineNum = line;
    mInCommand = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{mInCommand};

    // The bottom list gathers the command's top-level elements; each '(' pushes a new list that
    // ')' pops and appends to the list below it.
    std::vector<std::unique_ptr<ListDataElement>> stack;
    stack.push_back(std::make_unique<ListDataElement>());
    std::string word;
    bool inWord = false;
    bool withinLimits = true;
    // Ends the current word; once the budget is exceeded it stops charging, and the loop returns
    // false at its next character.
    auto flush = [&] {
        if (inWord) {
            withinLimits = withinLimits && ChargeElements(1);
            stack.back()->Add(new SingleDataElement(word));
        }
        word.clear();
        inWord = false;
    };

    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (!withinLimits) return false;
        char c = text[i];
        if (c == '\\') {
            // Outside quotes the backslash is dropped and the next character joins the word, so an
            // escaped comma, blank or parenthesis is an ordinary character.
            if (++i < n) word += text[i];
            inWord = true;
        } else if (c == '"' || c == '\'') {
            const char quote = c;
            // The quote characters stay in the word so Dereference can tell a quoted text from a
            // name or number; inside, a backslash is dropped and the next character kept, so an
            // escaped quote does not close the text.
            word += c;
            inWord = true;
            bool closed = false;
            for (++i; i < n; ++i) {
                if (text[i] == '\\') {
                    if (++i < n) word += text[i];
                    continue;
                }
                word += text[i];
                if (text[i] == quote) {
                    closed = true;
                    break;
                }
            }
            if (!closed) return Error(quote == '"' ? "Unterminated Double Quotes" : "Unterminated Single Quotes");
        } else if (IsBlank(c) || c == ',') {
            flush();
        } else if (c == '(') {
            // A list must be separated from the word before it: foo(1) fails while foo (1) parses.
            if (inWord) return Error("Unexpected List Start");
            // The bottom list counts toward the limit, so at most kMaxDescriptorDepth - 1 lists
            // can be open inside a command.
            if (int(stack.size()) >= Limits::kMaxDescriptorDepth) return Error("Lists Nested Too Deeply");
            if (!ChargeElements(1)) return false;
            stack.push_back(std::make_unique<ListDataElement>());
        } else if (c == ')') {
            flush();
            if (stack.size() == 1) return Error("Unexpected List End");
            ListDataElement* done_list = stack.back().release();
            stack.pop_back();
            stack.back()->Add(done_list);
        } else {
            word += c;
            inWord = true;
        }
    }
    flush();
    if (!withinLimits) return false;
    // A '(' still open at the end of the text fails here instead of being closed implicitly.
    if (stack.size() > 1) return Error("Unterminated List");

    ListDataElement& params = *stack.front();
    // An empty command succeeds without calling the handler; otherwise the first element must be a
    // word, the command's name: Color (255, 0, 0) gives the word Color followed by a list of three
    // words.
    if (params.Size() == 0) return true;
    if (params[0]->IsList()) return Error("Missing Command");
    return HandleCommand(params);
}

bool DescParser::LoadDescriptorText(const std::string& text) {
    // The element budget starts afresh for each text and is shared by parsing and by the handlers'
    // dereferencing.
    mElementsBuilt = 0;
    if (text.size() > Limits::kMaxDescriptorBytes) return Error("Descriptor Too Large");
    std::string cmd;
    int cmdLine = 0;
    int line = 1;
    bool atLineStart = true;
    char quote = 0;
    const size_t n = text.size();
    // Parses the collected text as one command if anything but blanks was collected, then clears
    // it for the next; cmdLine holds the line of the command's first non-blank character.
    auto finish = [&]() -> bool {
        bool ok = true;
        // The command's text as reported: without the blank lines and comments that led up to it.
        const size_t b = cmd.find_first_not_of(" \t\n");
        if (b != std::string::npos) {
            const size_t e = cmd.find_last_not_of(" \t\n");
            ok = ParseCommand(std::string(cmd, b, e - b + 1), cmdLine);
        }
        cmd.clear();
        cmdLine = 0;
        return ok;
    };

    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        // Carriage returns are dropped everywhere, even inside quotes, so CRLF and LF text parse
        // alike.
        if (c == '\r') continue;
        // Comment and line-start checks are skipped inside an open quote, so a # that begins a
        // continued quoted line is text.
        if (atLineStart && !quote) {
            // Comments run from a "#" that starts a line (after blanks) to the end of the line.
            size_t j = i;
            while (j < n && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r')) ++j;
            if (j < n && text[j] == '#') {
                while (j < n && text[j] != '\n') ++j;
                i = j;  // lands on the newline (or the end)
                // The newline is kept so the command's words stay separated there, while the
                // comment text itself is dropped.
                if (i < n) {
                    ++line;
                    cmd += '\n';
                }
                continue;
            }
            // With this option a line starting in column zero ends the pending command, so
            // continuation lines must be indented: Image A, an indented file.png, then Image B at
            // column zero give two commands; blank lines end nothing.
            if ((mCmdSep & OPT_UNINDENTED_LINE_ENDS) && j == i && i < n && text[i] != '\n' && !cmd.empty()) {
                if (!finish()) return false;
            }
            atLineStart = false;
        }
        if (c == '\n') {
            // The newline stays in the command as a blank, and atLineStart arms the comment and
            // unindented-line checks for the next character.
            ++line;
            atLineStart = true;
            cmd += c;
            continue;
        }
        if (cmdLine == 0 && !IsBlank(c)) cmdLine = line;
        if (quote) {
            cmd += c;
            // Inside quotes the backslash and the escaped character both pass through for
            // ParseCommand to resolve, so only an unescaped matching quote closes.
            if (c == '\\' && i + 1 < n) {
                cmd += text[++i];
                if (text[i] == '\n') ++line;
            } else if (c == quote) {
                quote = 0;
            }
            continue;
        }
        // Outside quotes an escaped character is kept with its backslash, so an escaped ; or quote
        // neither ends the command nor opens a text; an escaped newline still starts a line for
        // the comment and unindented checks.
        if (c == '\\') {
            cmd += c;
            if (i + 1 < n) {
                cmd += text[++i];
                if (text[i] == '\n') {
                    ++line;
                    atLineStart = true;
                }
            }
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        // The separating semicolon itself belongs to neither command.
        if (c == ';' && (mCmdSep & OPT_SEMICOLON_ENDS)) {
            if (!finish()) return false;
            continue;
        }
        cmd += c;
    }
    // The text after the last separator is the final command.
    return finish();
}

bool DescParser::LoadDescriptor(const std::string& path) {
    // Opening at the end lets tellg report the size, so an oversized file is rejected before it is
    // read; a failed tellg gives -1, which the cast makes huge, so it reports the same error.
    std::ifstream in(ResolvePath(path), std::ios::binary | std::ios::ate);
    if (!in) return Error("Unable to open file: " + path);
    if (uint64_t(in.tellg()) > Limits::kMaxDescriptorBytes) return Error("Descriptor Too Large");
    in.seekg(0);
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadDescriptorText(ss.str());
}

} // namespace Vexa
