#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa {

// Where an address lies in the program's files and source.
struct CodeLocation {
    std::string mModule;          // the ELF file holding the address ("" when none does)
    bool mHasSection = false;
    int mSection = 0;             // the ELF section index (sections are numbered from 1)
    uint64_t mSectionOffset = 0;  // the address's offset inside that section
    std::string mFunction;        // demangled; "" when no symbol covers the address
    uint64_t mFunctionOffset = 0;
    std::string mSourceFile;      // "" without line information
    int mLine = 0;
    uint64_t mLineOffset = 0;     // distance from the first instruction of that line
};

// Looks up addresses of a live process (its memory map and the files it maps) through the DWARF
// and symbol tables of those files.
class Symbolizer {
public:
    explicit Symbolizer(int pid);
    ~Symbolizer();
    Symbolizer(const Symbolizer&) = delete;
    Symbolizer& operator=(const Symbolizer&) = delete;

    bool IsValid() const;
    // A return address points after its call; `returnAddress` looks up the call itself for the
    // function and line (the offsets printed still measure from the address as given).
    CodeLocation Locate(uint64_t address, bool returnAddress) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Vexa
