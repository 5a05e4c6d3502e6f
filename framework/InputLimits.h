#pragma once

#include <cstddef>
#include <cstdint>

// The most the program takes from any file it reads. Every file can be replaced by a player, a mod,
// a broken download or an attacker, so each reader checks these before it allocates, recurses or
// converts; what lies beyond them is refused like any other damaged file. All of them are far
// above what the game's own media need.
namespace Vexa::Limits {

// Whole files read into memory.
inline constexpr uint64_t kMaxFileBytes = uint64_t(1) << 30;

// Decoded pictures: each side, and the pixel count (64 MB of ARGB words).
inline constexpr int kMaxImageDimension = 32768;
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 24;
// Working memory a JPEG decoder may take for one picture (a progressive picture of the largest
// legal size needs about 100 MB), and the largest single allocation libpng may make (a chunk's data,
// decompressed text, a row).
inline constexpr long kMaxJpegDecoderMemory = 256L << 20;
inline constexpr size_t kMaxPngChunkBytes = size_t(8) << 20;

// The descriptor language: size of a file, nesting of lists, elements built while reading one
// file (copies made by definitions included), and the magnitude of any number in it.
inline constexpr size_t kMaxDescriptorBytes = size_t(1) << 20;
inline constexpr int kMaxDescriptorDepth = 32;
inline constexpr int64_t kMaxDescriptorElements = int64_t(1) << 20;
inline constexpr int kMaxDescriptorNumber = 1 << 20;

// Fonts: point sizes (of a font and of a layer's glyphs), the scale a font is drawn at, and the
// pixels of one scaled glyph picture.
inline constexpr int kMaxFontPointSize = 1000;
inline constexpr double kMaxFontScale = 64.0;
inline constexpr int64_t kMaxFontAtlasPixels = int64_t(1) << 24;

// Drawing: positions, sizes and transformed corners beyond this many pixels from the origin are
// not drawn (no screen holds them, and they would overflow integer pixel arithmetic).
inline constexpr double kMaxDrawCoordinate = double(1 << 22);

// Texture coordinates are fractions of the texture's size; beyond this many sizes the texel
// position would leave the drawable range.
inline constexpr double kMaxTextureCoordinate = kMaxDrawCoordinate / kMaxImageDimension;

// Whether a position or size lies within the drawable range (false for NaN and infinities).
inline bool InDrawRange(double v) { return v >= -kMaxDrawCoordinate && v <= kMaxDrawCoordinate; }
// A pixel position or size computed in floating point, truncated toward zero and kept within the
// drawable range (NaN gives 0), so it always converts to int.
inline int TruncToDrawRange(double v) {
    if (!(v == v)) return 0;
    if (v > kMaxDrawCoordinate) v = kMaxDrawCoordinate;
    if (v < -kMaxDrawCoordinate) v = -kMaxDrawCoordinate;
    return int(v);
}

// Decoded sound samples of one file.
inline constexpr uint64_t kMaxDecodedSoundBytes = uint64_t(256) << 20;

// Word lists: words kept from one list (shuffling walks the list once per word).
inline constexpr int kMaxWords = 5000;

} // namespace Vexa::Limits
