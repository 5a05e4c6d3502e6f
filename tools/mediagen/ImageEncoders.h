#pragma once
// Encoders for the picture files the game reads: PNG data (".rc2"), JPEG data (".rc1"),
// 32-bit top-left TGA (".tga") and GIF (".gif"). Every encoder is deterministic: no
// timestamps, no text chunks, fixed settings.
#include <cstdint>
#include <vector>

#include "tools/mediagen/Picture.h"

namespace mediagen {

using Bytes = std::vector<uint8_t>;

// PNG with an alpha channel when any pixel is not opaque, plain RGB otherwise.
Bytes encodePng(const Picture& picture);
// JPEG of the colour channels; alpha is ignored.
Bytes encodeJpeg(const Picture& picture, int quality);
// One-component (grey) JPEG of the alpha channel: the companion that carries a JPEG's alpha.
Bytes encodeJpegAlpha(const Picture& picture, int quality);
// Uncompressed 32-bit TGA, descriptor 0x28 (8 alpha bits, top-left origin), no id field.
Bytes encodeTga(const Picture& picture);
// GIF89a with an exact palette. Pixels with alpha below 128 become the transparent index.
// Throws std::runtime_error when the picture holds more than 255 opaque colours.
Bytes encodeGif(const Picture& picture);

}  // namespace mediagen
