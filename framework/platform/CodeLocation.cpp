/*
 * Maps code addresses to source file and line using addr2line. Each address is first given a
 * module+offset label and grouped under the loaded object that holds it, found with dladdr. For
 * each object, the distinct offsets go to addr2line in batches. Each line found is then copied to
 * every address that shares that offset, replacing its label.
 */
#include "framework/platform/CodeLocation.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

// Caps how many offsets go into one addr2line command line.
constexpr size_t kAddressesPerRun = 200;

// Quotes text for the shell in single quotes, turning each embedded quote into '\''. For example,
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "file:line", "file:line (discriminator 3)", "??:0" or "file:?" as addr2line prints them.
bool ParseLocation(std::string text, CodeLocation& out) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Dropping " (discriminator 3)" leaves "file:line". The last colon is used, so a colon inside
    // the path stays part of the file.
    const size_t paren = text.find(" (");
    if (paren != std::string::npos) text.erase(paren);
    const size_t colon = text.find_last_of(':');
    if (colon == std::string::npos) return false;
    const std::string file = text.substr(0, colon);
    const int line = std::atoi(text.c_str() + colon + 1);
    if (file.empty() || file == "??" || line <= 0) return false;
    out.mFile = file;
    out.mLine = line;
    return true;
}

struct Lookup {
    size_t mIndex;
    uintptr_t mOffset;
};

// Output lines are paired with lookups by order: the i-th line answers the i-th offset of the
// batch. If popen fails, the remaining batches are skipped and their entries in out keep what they
// held.
void RunAddr2Line(const std::string& object, const std::vector<Lookup>& lookups, std::vector<CodeLocation>& out) {
    for (size_t start = 0; start < lookups.size(); start += kAddressesPerRun) {
        const size_t end = std::min(lookups.size(), start + kAddressesPerRun);
        std::string command = "addr2line -e " + Quoted(object);
        char hex[32];
        for (size_t i = start; i < end; ++i) {
            std::snprintf(hex, sizeof(hex), " 0x%llx", static_cast<unsigned long long>(lookups[i].mOffset));
            command += hex;
        }
        command += " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return;
        char line[4096];
        for (size_t i = start; i < end && std::fgets(line, sizeof(line), pipe); ++i) {
            CodeLocation found;
            if (ParseLocation(line, found)) out[lookups[i].mIndex] = found;
        }
        ::pclose(pipe);
    }
}

} // namespace

std::vector<CodeLocation> LocateCode(const std::vector<const void*>& addresses) {
    std::vector<CodeLocation> out(addresses.size());
    Dl_info self{};
    ::dladdr(reinterpret_cast<const void*>(&LocateCode), &self);
    std::map<std::string, std::vector<Lookup>> byObject;
    for (size_t i = 0; i < addresses.size(); ++i) {
        // A return address points after its call; one byte back lies in the call itself.
        const auto address = reinterpret_cast<uintptr_t>(addresses[i]) - 1;
        Dl_info info{};
        if (!::dladdr(reinterpret_cast<const void*>(address), &info) || !info.dli_fbase) {
            char text[40];
            std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(address));
            out[i].mFile = text;
            continue;
        }
        const std::string object = info.dli_fbase == self.dli_fbase ? ProgramPath() : std::string(info.dli_fname);
        // Position-independent objects are looked up by offset, fixed-address programs by address.
        const auto* header = static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
        const uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
        // A fixed-address program is looked up by the address itself; other objects by the offset
        // from their base. For example, base 0x7f0000000000 and address 0x7f0000001a2b give
        // 0x1a2b.
        const uintptr_t offset = header->e_type == ET_EXEC ? address : address - base;
        char text[64];
        // The label always shows the offset from the base, even when the lookup uses the full
        // address.
        std::snprintf(text, sizeof(text), "+0x%llx", static_cast<unsigned long long>(address - base));
        out[i].mFile = BaseName(object) + text;
        byObject[object].push_back({i, offset});
    }
    for (const auto& [object, lookups] : byObject) {
        // Many blocks share a caller: each place is looked up once.
        std::map<uintptr_t, std::vector<size_t>> users;
        // Keying by offset removes duplicates and sorts them. Each entry's position in unique is
        // also its index into places.
        for (const Lookup& l : lookups) users[l.mOffset].push_back(l.mIndex);
        std::vector<Lookup> unique;
        for (const auto& [offset, indices] : users) unique.push_back({unique.size(), offset});
        std::vector<CodeLocation> places(unique.size());
        RunAddr2Line(object, unique, places);
        size_t u = 0;
        for (const auto& [offset, indices] : users) {
            // Walking users in the same order again pairs each offset with its place. Only a place
            // with a line replaces the module+offset label.
            if (places[u].mLine > 0)
                for (size_t index : indices) out[index] = places[u];
            ++u;
        }
    }
    return out;
}

} // namespace Vexa
