// A settings file as the game reads its values at start-up, then written back as it is on exit.

#include <cstdint>
#include <vector>

#include "framework/platform/RegistryStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
const char* kKey = "Quillmoth\\Zomlix";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("XDG_CONFIG_HOME", Fuzz::ScratchFolder().c_str(), 1);
    // A first write makes the key's folder.
    Vexa::RegistryWrite(kKey, "Made", Vexa::REG_DWORD, std::vector<uint8_t>(4, 0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Vexa::RegistryFilePath(kKey);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    for (const char* name : {"MusicVolume", "SfxVolume", "ScreenMode", "InProgress", "", "\"\\x00"}) {
        int type = 0;
        std::vector<uint8_t> value;
        if (Vexa::RegistryRead(kKey, name, type, value)) Vexa::RegistryWrite(kKey, name, type, value);
    }
    Vexa::RegistryDelete(kKey, "InProgress");
    return 0;
}
