#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexa {

// A value read back from a marked literal's source line.
struct TunableValue {
    long long mInt = 0;
    double mDouble = 0.0;
};

// The re-read values of one source file, by (mark number, line); mark 0 is the unnumbered M().
class TunableFile {
public:
    explicit TunableFile(std::string path) : mPath(std::move(path)) {}
    const std::string& GetPath() const { return mPath; }

    // The re-read value of the mark when there is one, else the literal as compiled.
    template <class T>
    T Value(int number, int line, T literal) const {
        auto it = mValues.find({number, line});
        if (it == mValues.end()) return literal;
        if constexpr (std::is_integral_v<T>) return static_cast<T>(it->second.mInt);
        else return static_cast<T>(it->second.mDouble);
    }
    void Set(int number, int line, const TunableValue& value) { mValues[{number, line}] = value; }
    const TunableValue* Find(int number, int line) const {
        auto it = mValues.find({number, line});
        return it == mValues.end() ? nullptr : &it->second;
    }

private:
    std::string mPath;
    std::map<std::pair<int, int>, TunableValue> mValues;
};

// Every source file with marked literals, and the re-reading that Alt+R starts.
class TunableRegistry {
public:
    // Shows a message (text, caption) to the developer.
    using Reporter = std::function<void(const std::string&, const std::string&)>;

    // The file's table; the same one for the same path. A relative path (as a compiler may be given)
    // is taken below the source tree.
    TunableFile& Register(const std::string& path);
    std::vector<std::string> Files() const;

    // Reads every registered file again and stores the value of each mark. True only when some file
    // is newer than the newest seen before (at first: the program itself). Errors and the
    // no-change warning go to the reporter.
    bool Reread(const Reporter& report);
    // The modification time files must beat (tests; otherwise the program file's).
    void SetNewestSeen(long long seconds) {
        mNewest = seconds;
        mNewestKnown = true;
    }

    // The marks on one line: (number, value) pairs. False, with the error text, when one line holds
    // the unnumbered mark (or one numbered mark) more than once.
    static bool ParseLine(const std::string& line, std::vector<std::pair<int, TunableValue>>& marks);

private:
    mutable std::mutex mLock;
    std::vector<std::unique_ptr<TunableFile>> mFiles;
    long long mNewest = 0;
    bool mNewestKnown = false;
};

TunableRegistry& GetTunableRegistry();

} // namespace Vexa
