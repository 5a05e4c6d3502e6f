/*
 * Loads pictures by file name, choosing the decoder by extension, and merges an optional alpha
 * companion into them. LoadImageFile asks LoadColor for the colour picture. When asked, it then
 * loads a companion by calling itself without the alpha search, and copies the companion's low
 * byte into the alpha channel. SizeAcceptable and the shared compose colour serve the decoders and
 * this merge.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>

#include "framework/InputLimits.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"

namespace Vexa::ImageLib {

namespace {

std::atomic<uint32_t> gAlphaComposeColor{0xFFFFFF};

using Decoder = std::unique_ptr<Image> (*)(const uint8_t*, size_t);

struct DecoderEntry {
    const char* mExtension;
    Decoder mDecode;
};

// The order decoders are tried in for a name without extension.
const DecoderEntry kDecoders[] = {
    {".tga", DecodeTGA},
    {".rc1", DecodeJPEG},
    {".rc2", DecodePNG},
    {".gif", DecodeGIF},
};

// This is a case-blind whole-string match: ".GIF" matches ".gif", but ".gif_" fails because a is
// longer.
bool EqualsNoCase(const std::string& a, const char* b) {
    size_t n = 0;
    for (; b[n]; ++n)
        if (n >= a.size() || std::tolower((unsigned char)a[n]) != std::tolower((unsigned char)b[n])) return false;
    return n == a.size();
}

std::unique_ptr<Image> DecodeFile(const std::string& path, Decoder decode) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return nullptr;
    return decode(bytes.data(), bytes.size());
}

// Gives npos when the name has neither separator.
size_t LastSeparator(const std::string& name) {
    size_t a = name.rfind('/'), b = name.rfind('\\');
    if (a == std::string::npos) return b;
    if (b == std::string::npos) return a;
    return std::max(a, b);
}

std::unique_ptr<Image> LoadColor(const std::string& name) {
    size_t sep = LastSeparator(name);
    size_t dot = name.rfind('.');
    // A dot counts only after the last separator. So "dir.v2/pic" has no extension, and each known
    // extension is appended in turn.
    bool hasExt = dot != std::string::npos && (sep == std::string::npos || dot > sep);
    if (hasExt) {
        std::string ext = name.substr(dot);
        for (const DecoderEntry& d : kDecoders)
            if (EqualsNoCase(ext, d.mExtension)) return DecodeFile(name, d.mDecode);
        return nullptr;
    }
    for (const DecoderEntry& d : kDecoders)
        if (auto image = DecodeFile(name + d.mExtension, d.mDecode)) return image;
    return nullptr;
}

} // namespace

bool SizeAcceptable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= Limits::kMaxImageDimension && height <= Limits::kMaxImageDimension &&
           width * height <= Limits::kMaxImagePixels;
}

// The top byte is cleared so it can carry alpha when the colour is composed.
void SetAlphaComposeColor(uint32_t rgb) { gAlphaComposeColor = rgb & 0xFFFFFF; }
uint32_t GetAlphaComposeColor() { return gAlphaComposeColor; }

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    // Either slash, and names whose case differs from the file's: media names are written both ways.
    return ReadWholeFile(path, out);
}

std::unique_ptr<Image> LoadImageFile(const std::string& fileName, bool lookForAlpha) {
    std::unique_ptr<Image> color = LoadColor(fileName);
    if (!lookForAlpha) return color;

    size_t sep = LastSeparator(fileName);
    std::string folder = sep == std::string::npos ? std::string() : fileName.substr(0, sep + 1);
    std::string file = sep == std::string::npos ? fileName : fileName.substr(sep + 1);
    // For example, "art/tree" tries "art/_tree" and then "art/tree_". For "art/tree.gif" the
    // second name ends in ".gif_", which no decoder accepts. Passing false stops the companion
    // from searching for its own companion.
    std::unique_ptr<Image> alpha = LoadImageFile(folder + "_" + file, false);
    if (!alpha) alpha = LoadImageFile(fileName + "_", false);
    if (!alpha) return color;

    if (color) {
        // The companion's blue byte becomes the alpha. When the sizes differ, the colour picture
        // is returned untouched.
        if (color->mWidth == alpha->mWidth && color->mHeight == alpha->mHeight) {
            for (size_t i = 0; i < color->mBits.size(); ++i)
                color->mBits[i] = (color->mBits[i] & 0x00FFFFFF) | ((alpha->mBits[i] & 0xFF) << 24);
        }
        return color;
    }
    uint32_t rgb = GetAlphaComposeColor();
    // For example, a companion pixel of 0xFF808080 with the default white gives 0x80FFFFFF.
    for (uint32_t& p : alpha->mBits) p = ((p & 0xFF) << 24) | rgb;
    return alpha;
}

} // namespace Vexa::ImageLib
