/*
 * Copies an image's pixels as ARGB from the first form present, tried in order: 32-bit bits,
 * palette entries looked up through the index array, then native alpha data converted by the
 * native format.
 */
#include "framework/diagnostics/ImagePixels.h"

#include "framework/graphics/MemoryImage.h"

namespace Vexa {

bool ReadImagePixels(const MemoryImage& image, std::vector<uint32_t>& argb) {
    argb.clear();
    if (image.mWidth <= 0 || image.mHeight <= 0) return false;
    const size_t n = size_t(image.mWidth) * size_t(image.mHeight);
    if (image.mBits) {
        argb.assign(image.mBits.get(), image.mBits.get() + n);
    } else if (image.mColorTable && image.mColorIndices) {
        argb.resize(n);
        for (size_t i = 0; i < n; ++i) argb[i] = image.mColorTable[image.mColorIndices[i]];
    } else if (image.mNativeAlphaData.size() >= n) {
        argb.resize(n);
        for (size_t i = 0; i < n; ++i) argb[i] = image.mNativeFormat.FromNative(image.mNativeAlphaData[i]);
    } else {
        return false;
    }
    return true;
}

} // namespace Vexa
