/*
 * Maps addresses in a running process to module, ELF section, function and source line using
 * libdwfl. The constructor reports the process's mapped modules once. Locate then finds the module
 * for an address, the allocated section that holds it, the symbol and the line information. When
 * setup fails, IsValid is false and Locate returns an empty CodeLocation.
 */
#include "framework/platform/Symbolizer.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <gelf.h>

#include <cstdlib>

namespace Vexa {

struct Symbolizer::Impl {
    Dwfl_Callbacks mCallbacks{};
    char* mDebugPath = nullptr;
    Dwfl* mDwfl = nullptr;
};

Symbolizer::Symbolizer(int pid) : mImpl(std::make_unique<Impl>()) {
    // ELF files are found through the process's memory map, and debug info is found through the
    // standard search.
    mImpl->mCallbacks.find_elf = dwfl_linux_proc_find_elf;
    mImpl->mCallbacks.find_debuginfo = dwfl_standard_find_debuginfo;
    mImpl->mCallbacks.debuginfo_path = &mImpl->mDebugPath;
    mImpl->mDwfl = dwfl_begin(&mImpl->mCallbacks);
    if (!mImpl->mDwfl) return;
    // On any reporting failure mDwfl is left null, which is what IsValid tests.
    if (dwfl_linux_proc_report(mImpl->mDwfl, pid) != 0 || dwfl_report_end(mImpl->mDwfl, nullptr, nullptr) != 0) {
        dwfl_end(mImpl->mDwfl);
        mImpl->mDwfl = nullptr;
    }
}

Symbolizer::~Symbolizer() {
    if (mImpl->mDwfl) dwfl_end(mImpl->mDwfl);
}

bool Symbolizer::IsValid() const { return mImpl->mDwfl != nullptr; }

namespace {

// A name that is not mangled, such as a C function, fails to demangle and is returned unchanged.
std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : name;
    std::free(out);
    return result;
}

void FindSection(Dwfl_Module* mod, uint64_t address, CodeLocation& loc) {
    GElf_Addr bias = 0;
    Elf* elf = dwfl_module_getelf(mod, &bias);
    if (!elf) return;
    // Removes the load bias. For example, address 0x7f0000001234 with bias 0x7f0000000000 gives
    // file address 0x1234, which is then checked against the section headers.
    uint64_t fileAddress = address - bias;
    for (Elf_Scn* scn = elf_nextscn(elf, nullptr); scn; scn = elf_nextscn(elf, scn)) {
        GElf_Shdr shdr;
        // Only SHF_ALLOC sections are mapped into memory, so only they can hold a runtime address.
        if (!gelf_getshdr(scn, &shdr) || !(shdr.sh_flags & SHF_ALLOC)) continue;
        if (fileAddress >= shdr.sh_addr && fileAddress < shdr.sh_addr + shdr.sh_size) {
            loc.mHasSection = true;
            loc.mSection = static_cast<int>(elf_ndxscn(scn));
            loc.mSectionOffset = fileAddress - shdr.sh_addr;
            return;
        }
    }
}

} // namespace

CodeLocation Symbolizer::Locate(uint64_t address, bool returnAddress) const {
    CodeLocation loc;
    if (!mImpl->mDwfl) return loc;
    // Stepping back one byte puts the lookup inside the call instruction rather than on the
    // instruction after it.
    uint64_t lookup = (returnAddress && address > 0) ? address - 1 : address;
    Dwfl_Module* mod = dwfl_addrmodule(mImpl->mDwfl, lookup);
    if (!mod) return loc;
    const char* mainFile = nullptr;
    const char* name = dwfl_module_info(mod, nullptr, nullptr, nullptr, nullptr, nullptr, &mainFile, nullptr);
    loc.mModule = name ? name : (mainFile ? mainFile : "");
    // The section is found from the address as given, not from the adjusted lookup.
    FindSection(mod, address, loc);

    GElf_Sym sym;
    GElf_Off offset = 0;
    if (const char* symbol = dwfl_module_addrinfo(mod, lookup, &offset, &sym, nullptr, nullptr, nullptr)) {
        loc.mFunction = Demangle(symbol);
        // Adds back the step taken for the lookup. With a symbol at 0x1000 and a return address of
        // 0x1010, the lookup is 0x100f, the offset is 0xf, and 0x10 is stored.
        loc.mFunctionOffset = offset + (address - lookup);
    }
    if (Dwfl_Line* line = dwfl_module_getsrc(mod, lookup)) {
        Dwarf_Addr lineAddress = 0;
        int lineNo = 0;
        if (const char* file = dwfl_lineinfo(line, &lineAddress, &lineNo, nullptr, nullptr, nullptr)) {
            loc.mSourceFile = file;
            loc.mLine = lineNo;
            // Measured from the address as given, the same as the function offset.
            loc.mLineOffset = address - lineAddress;
        }
    }
    return loc;
}

} // namespace Vexa
