/*
 * Turns an argument list into a single command line and a command line back into name/value pairs.
 * Also picks the numbers out of numbered demo file names.
 */
#include "framework/demo/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace Vexa {

std::string CommandLineParameters(const std::string& commandLine) {
    size_t pos = 0;
    // A quoted program name moves the search to its closing quote. For example, "\"My Game/x\"
    // -a=1" gives "-a=1", and "game -b" gives "-b". A line with no space after the name gives no
    // parameters.
    if (!commandLine.empty() && commandLine[0] == '"') {
        pos = commandLine.find('"', 1);
        if (pos == std::string::npos) return std::string();
    }
    pos = commandLine.find(' ', pos);
    return pos == std::string::npos ? std::string() : commandLine.substr(pos + 1);
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& arg : arguments) {
        if (!line.empty()) line += ' ';
        // An empty argument is written as "", which the splitter turns into one empty pair instead
        // of losing it.
        if (arg.find(' ') != std::string::npos || arg.empty()) line += '"' + arg + '"';
        else line += arg;
    }
    return line;
}

std::vector<std::pair<std::string, std::string>> SplitCommandLinePairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string name, value;
    bool inValue = false, quoted = false, any = false;
    // Nothing is added unless a character, quote or "=" was seen, so runs of spaces add no pairs.
    // The quoting flag is not reset here.
    auto finish = [&] {
        if (any) pairs.emplace_back(name, value);
        name.clear();
        value.clear();
        inValue = any = false;
    };
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
            // A closing quote ends the pair at once. For example, -name="a b" gives ("-name", "a
            // b"), the space inside quotes going into the value.
            if (!quoted) finish();
        } else if (c == '=') {
            inValue = any = true;
        } else if (c == ' ' && !quoted) {
            finish();
        } else {
            (inValue ? value : name) += c;
            any = true;
        }
    }
    finish();
    return pairs;
}

std::vector<int> NumberedDemoFiles(const std::vector<std::string>& names, const std::string& prefix) {
    std::vector<int> numbers;
    const std::string suffix = ".dmo";
    for (const std::string& name : names) {
        // A name must be longer than prefix plus ".dmo", so at least one digit sits between them.
        // The match is case-sensitive.
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Nine digits at most keeps stoi within int. Leading zeros are allowed, so "demo01.dmo"
        // and "demo1.dmo" both give 1, and duplicates are kept.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace Vexa
