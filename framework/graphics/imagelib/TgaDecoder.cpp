#include "framework/graphics/imagelib/ByteReader.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace Vexa::ImageLib {

// Uncompressed 32-bit true-colour TGA with 8 alpha bits and top-left origin (descriptor 0x28) only;
// the pixels are little-endian ARGB words.
std::unique_ptr<Image> DecodeTGA(const uint8_t* data, size_t size) {
    ByteReader r(data, size);
    uint8_t idLength, colorMapType, imageType, colorMapDepth, bitsPerPixel, descriptor;
    uint16_t colorMapStart, colorMapLength, xOrigin, yOrigin, width, height;
    if (!r.U8(idLength) || !r.U8(colorMapType) || !r.U8(imageType) || !r.U16(colorMapStart) ||
        !r.U16(colorMapLength) || !r.U8(colorMapDepth) || !r.U16(xOrigin) || !r.U16(yOrigin) || !r.U16(width) ||
        !r.U16(height) || !r.U8(bitsPerPixel) || !r.U8(descriptor))
        return nullptr;
    (void)colorMapStart;
    (void)xOrigin;
    (void)yOrigin;
    if (bitsPerPixel != 32 || descriptor != 0x28) return nullptr;
    // Run-length or colour-mapped data read as raw words would be garbage.
    if (imageType != 2) return nullptr;
    // The identification field and any colour map sit between the header and the pixels.
    if (!r.Skip(idLength)) return nullptr;
    if (colorMapType != 0 && !r.Skip(size_t(colorMapLength) * ((colorMapDepth + 7) / 8))) return nullptr;
    if (!SizeAcceptable(width, height)) return nullptr;
    size_t count = size_t(width) * height;
    const uint8_t* p = r.Take(count * 4);
    if (!p) return nullptr;
    auto image = std::make_unique<Image>(width, height);
    for (size_t i = 0; i < count; ++i, p += 4)
        image->mBits[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return image;
}

} // namespace Vexa::ImageLib
