/*
 * Keeps each key's values in a text file under the config folder, one `"name" = type:data` line
 * per value. Every public call loads the whole file into a sorted map. Writes and deletes then
 * change that map and rewrite the file through Save. Load drops any line it cannot parse, so a
 * damaged line only loses that one value. Quote and Unquote keep names and strings byte-exact in
 * the text.
 */
#include "framework/platform/RegistryStore.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

// This limit applies to quoted texts, which Unquote checks byte by byte, and to hex data, which
// Load checks before decoding.
constexpr size_t kMaxValueBytes = 1 << 20;

struct Value {
    int mType = REG_SZ;
    std::vector<uint8_t> mData;
};
using ValueMap = std::map<std::string, Value>;

const char* kHex = "0123456789abcdef";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names and strings are quoted with C-style escapes so any byte survives the text format.
std::string Quote(const uint8_t* p, size_t n) {
    std::string out = "\"";
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = p[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out + "\"";
}

// Reads a quoted text starting at s[i] == '"'; advances i past the closing quote.
bool Unquote(const std::string& s, size_t& i, std::vector<uint8_t>& out) {
    out.clear();
    if (i >= s.size() || s[i] != '"') return false;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (c != '\\') {
            out.push_back(static_cast<uint8_t>(c));
        } else if (i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            out.push_back(static_cast<uint8_t>(s[++i]));
        } else if (i + 3 < s.size() && s[i + 1] == 'x' && HexDigit(s[i + 2]) >= 0 && HexDigit(s[i + 3]) >= 0) {
            out.push_back(static_cast<uint8_t>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3])));
            i += 3;
        } else {
            return false;
        }
        // Stops a very long quoted text early instead of growing without bound.
        if (out.size() > kMaxValueBytes) return false;
    }
    // The line ended before a closing quote.
    return false;
}

// Turns each backslash- or slash-separated part into a folder level. Empty parts are dropped, so
// "A\\..\\\\B" gives XdgConfigHome() + "/A/B".
std::string KeyFolder(const std::string& keyPath) {
    std::string folder = XdgConfigHome();
    std::string part;
    auto flush = [&] {
        // Never let a key climb out of the settings folder.
        if (!part.empty() && part != "." && part != "..") folder += "/" + part;
        part.clear();
    };
    for (char c : keyPath) {
        if (c == '\\' || c == '/') flush();
        else part += c;
    }
    flush();
    return folder;
}

ValueMap Load(const std::string& keyPath) {
    ValueMap values;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(RegistryFilePath(keyPath), bytes)) return values;
    std::string text(bytes.begin(), bytes.end());
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The header line that Save writes starts with '#', so it is skipped here.
        if (line.empty() || line[0] == '#') continue;
        size_t i = 0;
        std::vector<uint8_t> name;
        if (!Unquote(line, i, name)) continue;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        while (i < line.size() && line[i] == ' ') ++i;
        Value v;
        const std::string rest = line.substr(i);
        // rfind(prefix, 0) == 0 is a prefix test, so it chooses the value form by the text right
        // after '='.
        if (rest.rfind("dword:", 0) == 0) {
            const std::string hex = rest.substr(6);
            // A dword must have exactly eight hex digits.
            if (hex.size() != 8) continue;
            uint32_t x = 0;
            bool ok = true;
            for (char c : hex) {
                int d = HexDigit(c);
                if (d < 0) ok = false;
                // A bad digit still adds 0 so the loop can finish. The ok flag then drops the
                // whole line.
                x = x * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
            }
            if (!ok) continue;
            v.mType = REG_DWORD;
            // Stored low byte first, so dword:0000002a gives the bytes 2a 00 00 00.
            for (int k = 0; k < 4; ++k) v.mData.push_back(static_cast<uint8_t>(x >> (8 * k)));
        } else if (rest.rfind("string:", 0) == 0) {
            // 7 is the length of "string:", so j points at the opening quote.
            size_t j = 7;
            if (!Unquote(rest, j, v.mData)) continue;
            v.mType = REG_SZ;
        } else if (rest.rfind("hex(", 0) == 0) {
            size_t close = rest.find("):");
            if (close == std::string::npos) continue;
            // The type number sits between "hex(" and "):". atoi gives 0 for text that is not a
            // number.
            v.mType = std::atoi(rest.substr(4, close - 4).c_str());
            const std::string hex = rest.substr(close + 2);
            if (hex.size() % 2 != 0 || hex.size() / 2 > kMaxValueBytes) continue;
            bool ok = true;
            for (size_t k = 0; k < hex.size(); k += 2) {
                int a = HexDigit(hex[k]), b = HexDigit(hex[k + 1]);
                if (a < 0 || b < 0) ok = false;
                v.mData.push_back(static_cast<uint8_t>((a < 0 ? 0 : a) * 16 + (b < 0 ? 0 : b)));
            }
            if (!ok) continue;
        } else {
            continue;
        }
        // A later line with the same name replaces an earlier one.
        values[std::string(name.begin(), name.end())] = v;
    }
    return values;
}

bool Save(const std::string& keyPath, const ValueMap& values) {
    if (!MakeDirectories(KeyFolder(keyPath))) return false;
    std::string out = "# Settings of " + keyPath + "\n";
    for (const auto& [name, v] : values) {
        out += Quote(reinterpret_cast<const uint8_t*>(name.data()), name.size()) + " = ";
        // A DWORD whose data is not exactly 4 bytes falls through to the hex(4) form, so no bytes
        // are lost.
        if (v.mType == REG_DWORD && v.mData.size() == 4) {
            uint32_t x = 0;
            // Rebuilds the number from the highest byte down, the reverse of Load's order. For
            // example 2a 00 00 00 gives 0000002a.
            for (int k = 3; k >= 0; --k) x = (x << 8) | v.mData[static_cast<size_t>(k)];
            char buf[16];
            std::snprintf(buf, sizeof(buf), "%08x", x);
            out += std::string("dword:") + buf;
        } else if (v.mType == REG_SZ) {
            out += "string:" + Quote(v.mData.data(), v.mData.size());
        } else {
            out += "hex(" + std::to_string(v.mType) + "):";
            for (uint8_t b : v.mData) {
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        }
        out += "\n";
    }
    // The whole file is replaced at once, never appended to.
    return WriteFileAtomic(RegistryFilePath(keyPath), out.data(), out.size());
}

} // namespace

std::string RegistryFilePath(const std::string& keyPath) { return KeyFolder(keyPath) + "/settings.reg"; }

// Reads the file again on every call; no values are cached between calls.
bool RegistryRead(const std::string& keyPath, const std::string& valueName, int& type, std::vector<uint8_t>& data) {
    ValueMap values = Load(keyPath);
    auto it = values.find(valueName);
    if (it == values.end()) return false;
    type = it->second.mType;
    data = it->second.mData;
    return true;
}

bool RegistryWrite(const std::string& keyPath, const std::string& valueName, int type, const std::vector<uint8_t>& data) {
    ValueMap values = Load(keyPath);
    // Read-modify-write: every other value in the file is kept and saved again with this one.
    values[valueName] = Value{type, data};
    return Save(keyPath, values);
}

bool RegistryDelete(const std::string& keyPath, const std::string& valueName) {
    ValueMap values = Load(keyPath);
    // Returns false when the name is not there, and the file is then left untouched.
    if (!values.erase(valueName)) return false;
    return Save(keyPath, values);
}

} // namespace Vexa
