#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa::ImageLib {

// A decoded picture: width x height ARGB pixels (alpha in the top byte), row-major from the top row.
class Image {
public:
    Image() = default;
    Image(int width, int height) : mWidth(width), mHeight(height), mBits(size_t(width) * size_t(height)) {}
    virtual ~Image() = default;

    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mBits;
};

// Whether a picture of this size may be decoded (Limits::kMaxImageDimension, kMaxImagePixels);
// every decoder asks before it allocates.
bool SizeAcceptable(int64_t width, int64_t height);

// Loads a picture by file name. With an extension only the matching decoder runs (".tga", ".rc1" JPEG,
// ".rc2" PNG, ".gif"); without one they are tried in that order on name + extension. With lookForAlpha
// an alpha companion ("_" + file name, then name + "_") supplies or replaces the alpha channel.
// Any failure gives null.
std::unique_ptr<Image> LoadImageFile(const std::string& fileName, bool lookForAlpha);

// The colour given to pictures made of an alpha companion alone (24-bit RGB, white by default).
void SetAlphaComposeColor(uint32_t rgb);
uint32_t GetAlphaComposeColor();

// Decoders over bytes in memory; every read is bounded by size.
std::unique_ptr<Image> DecodeTGA(const uint8_t* data, size_t size);
std::unique_ptr<Image> DecodeGIF(const uint8_t* data, size_t size);
std::unique_ptr<Image> DecodeJPEG(const uint8_t* data, size_t size);
std::unique_ptr<Image> DecodePNG(const uint8_t* data, size_t size);

// PNG with alpha from ARGB pixels.
bool EncodePNG(const uint32_t* argb, int width, int height, std::vector<uint8_t>& out);
// Writes through a temporary file and a rename, so a failed write never leaves half a file.
bool WritePNG(const std::string& path, const uint32_t* argb, int width, int height);

// Baseline JPEG of the colour channels (alpha is dropped), quality 0..100.
bool EncodeJPEG(const uint32_t* argb, int width, int height, int quality, std::vector<uint8_t>& out);
bool WriteJPEG(const std::string& path, const uint32_t* argb, int width, int height, int quality);

// Whole file into memory; false when it cannot be read. Backslashes count as path separators.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);

} // namespace Vexa::ImageLib
