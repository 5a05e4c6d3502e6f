#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Vexa::Test {

inline std::string FixturePath(const std::string& name) {
    return (std::filesystem::path(ZOMLIX_TEST_SOURCE_DIR) / "framework/graphics/fixtures" / name).string();
}

// A memory image not registered with any application, filled with one pixel value.
inline std::unique_ptr<MemoryImage> MakeImage(int w, int h, uint32_t fill) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    std::vector<uint32_t> bits(size_t(w) * h, fill);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

inline std::unique_ptr<MemoryImage> MakeImage(int w, int h, const std::vector<uint32_t>& bits) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

inline uint32_t PixelAt(MemoryImage& image, int x, int y) { return image.GetBits()[size_t(y) * image.mWidth + x]; }

// Random pixels with plenty of the alphas blending rules treat apart: 0 and 255.
inline std::vector<uint32_t> RandomBlendPixels(std::mt19937& rng, size_t n) {
    std::vector<uint32_t> px(n);
    for (uint32_t& p : px) {
        p = rng();
        if (rng() % 4 == 0) p &= 0x00FFFFFFu;
        else if (rng() % 4 == 0) p |= 0xFF000000u;
    }
    return px;
}

// A scratch folder removed with the object.
class TempDir {
public:
    TempDir() {
        // Random, so test processes running side by side never share a folder.
        std::random_device random;
        mPath = std::filesystem::temp_directory_path() /
                ("vexa_gfx_" + std::to_string(random()) + std::to_string(random()) + "_" + std::to_string(sCounter++));
        std::filesystem::create_directories(mPath);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    std::string File(const std::string& name) const { return (mPath / name).string(); }

private:
    static inline int sCounter = 0;
    std::filesystem::path mPath;
};

} // namespace Vexa::Test
