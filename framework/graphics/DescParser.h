#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/graphics/DataElement.h"

namespace Vexa {

// Reads the small command language of descriptor files: commands of elements, nested lists,
// quoted texts, comments and named definitions. Subclasses act on each command.
class DescParser {
public:
    enum : int { OPT_SEMICOLON_ENDS = 1, OPT_UNINDENTED_LINE_ENDS = 2 };

    DescParser();
    virtual ~DescParser();
    DescParser(const DescParser&) = delete;
    DescParser& operator=(const DescParser&) = delete;

    virtual bool Error(const std::string& message);
    virtual DataElement* GetDefine(const std::string& name);
    virtual bool HandleCommand(const ListDataElement& params) = 0;

    // Parses a whole text; stops at the first failing command.
    bool LoadDescriptorText(const std::string& text);
    // Reads a file (either slash, any case) and parses it; false with "Unable to open file" when missing.
    bool LoadDescriptor(const std::string& path);

    // Helpers for command handlers: dereference an element (definitions, quotes) into a plain value.
    bool Dereference(const DataElement* in, DataElement*& out);
    bool DataToString(const DataElement* in, std::string& out);
    bool DataToInt(const DataElement* in, int& out);
    bool DataToDouble(const DataElement* in, double& out);
    bool DataToList(const DataElement* in, ListDataElement& out);
    bool DataToIntVector(const DataElement* in, std::vector<int>& out);
    bool DataToDoubleVector(const DataElement* in, std::vector<double>& out);
    bool DataToStringVector(const DataElement* in, std::vector<std::string>& out);
    // The same for elements that were dereferenced already (the members of a dereferenced list).
    bool ValueToString(const DataElement* value, std::string& out);
    bool ValueToInt(const DataElement* value, int& out);
    bool ValueToDouble(const DataElement* value, double& out);
    bool ValueToIntVector(const DataElement* value, std::vector<int>& out);
    bool ValueToDoubleVector(const DataElement* value, std::vector<double>& out);
    bool ValueToStringVector(const DataElement* value, std::vector<std::string>& out);
    static bool IsImmediate(const std::string& word);
    static std::string Unquote(const std::string& word);

    std::string mError;
    int mCurrentLineNum = 0;
    std::string mCurrentLine;
    std::map<std::string, DataElement*> mDefineMap;  // owned
    int mCmdSep = OPT_SEMICOLON_ENDS;
    bool mInCommand = false;
    int mDerefDepth = 0;  // set while a command is being handled (errors then name its line)
    int64_t mElementsBuilt = 0;  // over the file being read, against Limits::kMaxDescriptorElements

    // Counts n more elements built for the current file; false (with an error) past the limit.
    bool ChargeElements(int64_t n);
    static int64_t CountElements(const DataElement* e);

private:
    bool ParseCommand(const std::string& text, int line);
    bool DereferenceAt(const DataElement* in, DataElement*& out, int depth);
};

} // namespace Vexa
