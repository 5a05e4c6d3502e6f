#pragma once

// Shared by the fuzz targets: a private scratch folder (in memory where the system has one) and
// a way to hand the fuzzer's bytes to readers that take a file name, as the game's readers do.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz {

inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/zomlix-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    return folder;
}

inline std::string ScratchPath(const std::string& name) { return ScratchFolder() + "/" + name; }

// Writes the bytes (each XORed with key, when one is given) to a scratch file; returns its path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size, int key = -1) {
    const std::string path = ScratchPath(name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (key < 0) {
        if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    } else {
        for (size_t i = 0; i < size; ++i) std::fputc(data[i] ^ key, f);
    }
    std::fclose(f);
    return path;
}

// Headless drivers: the targets never open a window or a sound device.
inline void Headless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace Fuzz
