/*
 * Keeps the high-score table, the profile slots, ExtraValue and the 56 level values in globals,
 * and loads and saves them through one scrambled file. Saving writes a fixed order: ten score
 * lines (name and two numbers), six profile slots (name and three numbers), ExtraValue, then every
 * level value. Loading reads fields back in that same order. Loading always starts from the
 * built-in defaults, so a missing file still leaves full lists.
 */
#include "game/data/PlayerData.h"

#include <vector>

#include "framework/demo/DemoSync.h"
#include "framework/platform/Paths.h"
#include "game/core/Helpers.h"

IntrusiveList<HiScoreItem> HiScores;
IntrusiveList<PlayerProfileItem> Profiles;
int ExtraValue = 0;
int LevelValues[kLevelValueCount] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                     100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                     100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                     100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

namespace {

// Each text byte is XORed with this key, and each field ends with the key byte itself. Only a zero
// byte would encode to the separator, and names hold none.
constexpr unsigned char kKey = 0xC6;
// Fields are cut to 100 characters, matching the 101-byte name arrays.
constexpr int kMaxField = 100;
constexpr int kProfileSlots = 6;

struct DefaultScore {
    const char* name;
    int v1, v2;
};
const DefaultScore kDefaultScores[] = {
    {"MORVIK", 12, 43240}, {"PELSA", 11, 32240}, {"TOBE", 10, 22240}, {"KIRN", 9, 12240},   {"LUDAN", 8, 11240},
    {"ORSKA", 7, 10240},   {"ZANTHEO", 7, 10000}, {"BRODAN T", 6, 9120}, {"HESKO", 5, 8120}, {"WYLL", 4, 6330},
};
struct DefaultProfile {
    const char* name;
    int v1, v2, v3;
};
const DefaultProfile kDefaultProfiles[] = {
    {"MORVIK", 1, 120, 3}, {"PELSA", 2, 520, 3}, {"ORSKA", 2, 520, 3}, {"BRODAN", 2, 520, 3}, {"HESKO", 2, 520, 3},
};

// The file is a run of fields, each its bytes XORed with the key and ended by the key byte itself.
class FieldReader {
public:
    explicit FieldReader(const std::vector<unsigned char>& bytes) : mBytes(bytes) {}
    std::string Next() {
        std::string text;
        // Characters past the field limit are still consumed up to the separator. At the end of
        // the data, Next returns an empty string, so missing fields read as empty names and zero
        // numbers.
        while (mPos < mBytes.size()) {
            const unsigned char b = mBytes[mPos++];
            if (b == kKey) break;
            if (text.size() < kMaxField) text += static_cast<char>(b ^ kKey);
        }
        return text;
    }
    // Decimal text: optional blanks and sign, then the leading digits; 0 when there are none.
    int NextNumber() {
        const std::string t = Next();
        size_t i = 0;
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
        long long v = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            v = v * 10 + (t[i] - '0');
            // Capping at 2^31 lets "-2147483648" become INT_MIN. A large positive value such as
            // "99999999999" ends as INT_MAX.
            if (v > 2147483648LL) v = 2147483648LL;  // saturate rather than overflow
        }
        if (negative) v = -v;
        if (v > 2147483647LL) v = 2147483647LL;
        return static_cast<int>(v);
    }

private:
    // The reader keeps a reference, so the vector must outlive it.
    const std::vector<unsigned char>& mBytes;
    size_t mPos = 0;
};

void PutField(std::vector<unsigned char>& out, const std::string& text) {
    for (size_t i = 0; i < text.size() && i < kMaxField; ++i) out.push_back(static_cast<unsigned char>(text[i]) ^ kKey);
    out.push_back(kKey);
}

void PutNumber(std::vector<unsigned char>& out, int v) { PutField(out, std::to_string(v)); }

void FillDefaults() {
    // Freeing first keeps repeated calls from piling up entries.
    FreePlayerData();
    for (const DefaultScore& d : kDefaultScores) HiScores.AddTail(new HiScoreItem(d.name, d.v1, d.v2));
    for (const DefaultProfile& d : kDefaultProfiles) Profiles.AddTail(new PlayerProfileItem(d.name, d.v1, d.v2, d.v3));
    // The numbers too: a reload that finds no file must not keep what an earlier file held.
    ExtraValue = 0;
    for (int& v : LevelValues) v = 100;
}

} // namespace

HiScoreItem::HiScoreItem(const char* itemName, int v1, int v2) : value1(v1), value2(v2) {
    // Names longer than 100 characters are cut.
    BoundedCopy(itemName, name, kMaxField);
}

PlayerProfileItem::PlayerProfileItem(const char* itemName, int v1, int v2, int v3) : value1(v1), value2(v2), value3(v3) {
    BoundedCopy(itemName, name, kMaxField);
}

std::string DataFolder() {
    std::string folder = Vexa::XdgDataHome() + "/Quillmoth";
    // A path over 1000 characters, or a folder that cannot be made, gives an empty result. Load
    // then keeps the defaults and Save returns false.
    if (folder.size() > 1000 || !Vexa::MakeDirectories(folder)) return std::string();
    return folder;
}

std::string PlayerDataPath() {
    const std::string folder = DataFolder();
    return folder.empty() ? std::string() : folder + "/Lanternfall.cfg";
}

void FreePlayerData() {
    HiScores.DeleteAll();
    Profiles.DeleteAll();
}

void LoadPlayerDataFrom(const std::string& path) {
    FillDefaults();
    std::vector<unsigned char> bytes;
    // An empty path or an unreadable file keeps the defaults just filled in. A readable file frees
    // them and replaces them.
    if (path.empty() || !Vexa::ReadWholeFileSynced(path, bytes)) return;
    FreePlayerData();
    FieldReader in(bytes);
    // All ten score lines are read, even those with empty names.
    for (int i = 0; i < 10; ++i) {
        const std::string n = in.Next();
        const int v1 = in.NextNumber();
        const int v2 = in.NextNumber();
        HiScores.AddTail(new HiScoreItem(n.c_str(), v1, v2));
    }
    for (int i = 0; i < kProfileSlots; ++i) {
        const std::string n = in.Next();
        const int v1 = in.NextNumber();
        const int v2 = in.NextNumber();
        const int v3 = in.NextNumber();
        // Profile slots with empty names are dropped, and the list is then padded with blank slots
        // up to six.
        if (!n.empty()) Profiles.AddTail(new PlayerProfileItem(n.c_str(), v1, v2, v3));
    }
    while (Profiles.Count() < kProfileSlots) Profiles.AddTail(new PlayerProfileItem("", 0, 0, 0));
    ExtraValue = in.NextNumber();
    for (int& v : LevelValues) v = in.NextNumber();
}

void LoadPlayerData() { LoadPlayerDataFrom(PlayerDataPath()); }

bool SavePlayerDataTo(const std::string& path) {
    if (path.empty()) return false;
    std::vector<unsigned char> out;
    int written = 0;
    // At most ten scores are written.
    for (HiScoreItem* h = HiScores.Head(); h && written < 10; h = h->Next(), ++written) {
        PutField(out, h->name);
        PutNumber(out, h->value1);
        PutNumber(out, h->value2);
    }
    // The table always has ten lines on disk, however short the list is.
    for (; written < 10; ++written) {
        PutField(out, "");
        PutNumber(out, 0);
        PutNumber(out, 0);
    }
    int profiles = 0;
    // Every profile in the list is written, but a load reads back only the first six slots.
    for (PlayerProfileItem* p = Profiles.Head(); p; p = p->Next(), ++profiles) {
        PutField(out, p->name);
        PutNumber(out, p->value1);
        PutNumber(out, p->value2);
        PutNumber(out, p->value3);
    }
    for (; profiles < kProfileSlots; ++profiles)
        for (int k = 0; k < 4; ++k) PutField(out, "");
    PutNumber(out, ExtraValue);
    for (int v : LevelValues) PutNumber(out, v);
    // The bytes are handed to WriteFileAtomic whole, and its result is returned.
    return Vexa::WriteFileAtomic(path, out.data(), out.size());
}

bool SavePlayerData() { return SavePlayerDataTo(PlayerDataPath()); }
