// GIF89a writer: exact palette (first-appearance order), optional transparent index,
// one image, LZW-coded with the variable code width of the GIF format (up to 12 bits).
#include <array>
#include <map>
#include <stdexcept>

#include "tools/mediagen/ImageEncoders.h"

namespace mediagen {
namespace {

// Writes a little-endian 16-bit field, the form of every GIF size and position.
void put16(Bytes& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeSink {
 public:
  explicit CodeSink(Bytes& out) : mOut(out) {}
  void write(int code, int width) {
    // Each code goes above the bits still pending. A 12-bit width plus at most 7 pending bits fits
    // in 32.
    mBits |= uint32_t(code) << mCount;
    mCount += width;
    while (mCount >= 8) {
      pushByte(uint8_t(mBits & 0xFF));
      mBits >>= 8;
      mCount -= 8;
    }
  }
  void finish() {
    // A partial last byte is padded with zero high bits.
    if (mCount > 0) pushByte(uint8_t(mBits & 0xFF));
    mBits = 0;
    mCount = 0;
    flushBlock();
    mOut.push_back(0);  // block terminator
  }

 private:
  void pushByte(uint8_t b) {
    mBlock.push_back(b);
    if (mBlock.size() == 255) flushBlock();
  }
  // Each sub-block is prefixed by its length, from 1 to 255.
  void flushBlock() {
    if (mBlock.empty()) return;
    mOut.push_back(uint8_t(mBlock.size()));
    mOut.insert(mOut.end(), mBlock.begin(), mBlock.end());
    mBlock.clear();
  }
  Bytes& mOut;
  Bytes mBlock;
  uint32_t mBits = 0;
  int mCount = 0;
};

void writeLzw(Bytes& out, const std::vector<uint8_t>& indices, int minCodeSize) {
  out.push_back(uint8_t(minCodeSize));
  CodeSink sink(out);
  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  // Dictionary: for every code, the code that follows it with a given byte (0 = none).
  std::vector<std::array<uint16_t, 256>> next(4096);
  auto reset = [&] {
    for (auto& row : next) row.fill(0);
  };
  reset();
  int codeSize = minCodeSize + 1;
  int lastCode = endCode;
  sink.write(clearCode, codeSize);
  // Codes below clearCode stand for single palette indices, so the first index is already a valid
  // code; -1 marks empty input.
  int current = indices.empty() ? -1 : indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const uint8_t value = indices[i];
    // Zero can mean "none" because every added code is above endCode.
    const uint16_t found = next[size_t(current)][value];
    // The current string plus this value is already known, so the string keeps growing.
    if (found != 0) {
      current = found;
      continue;
    }
    sink.write(current, codeSize);
    next[size_t(current)][value] = uint16_t(++lastCode);
    // The width grows once the newest code needs one more bit. With minCodeSize 2, clear is 4, end
    // is 5, and the width starts at 3 and becomes 4 when code 8 is added.
    if (lastCode >= (1 << codeSize)) ++codeSize;
    // At 4095 the 12-bit code space is full, so a clear code restarts both the dictionary and the
    // width.
    if (lastCode == 4095) {
      sink.write(clearCode, codeSize);
      reset();
      codeSize = minCodeSize + 1;
      lastCode = endCode;
    }
    current = value;
  }
  if (current >= 0) sink.write(current, codeSize);
  sink.write(endCode, codeSize);
  sink.finish();
}

}  // namespace

Bytes encodeGif(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF) {
    throw std::runtime_error("GIF size out of range");
  }
  bool anyTransparent = false;
  // A single pixel below alpha 128 is enough to reserve index 0 as the transparent colour.
  for (uint32_t p : picture.pixels) anyTransparent = anyTransparent || alphaOf(p) < 128;
  std::vector<uint32_t> palette;
  std::map<uint32_t, uint8_t> lookup;
  if (anyTransparent) palette.push_back(0);
  std::vector<uint8_t> indices(picture.pixels.size());
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    if (alphaOf(p) < 128) {
      // All clear pixels share index 0, whatever their colour.
      indices[i] = 0;
      continue;
    }
    const uint32_t rgb = p & 0xFFFFFF;
    auto it = lookup.find(rgb);
    if (it == lookup.end()) {
      if (palette.size() >= 256) throw std::runtime_error("GIF picture has more than 256 colours");
      it = lookup.emplace(rgb, uint8_t(palette.size())).first;
      palette.push_back(rgb);
    }
    indices[i] = it->second;
  }
  // Picks the smallest table of at least two entries that holds the palette: 5 colours give 3
  // bits, and the palette is padded with black to 8.
  int tableBits = 1;
  while ((1u << tableBits) < palette.size()) ++tableBits;
  palette.resize(size_t(1) << tableBits, 0);
  // LZW codes start at no fewer than 2 bits, even for a 2-colour table.
  const int minCodeSize = tableBits < 2 ? 2 : tableBits;

  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  put16(out, picture.width);
  put16(out, picture.height);
  // 0x80 flags the global table, 7 << 4 gives 8 bits per primary, and the low bits hold tableBits
  // - 1, which is 2 for 8 entries.
  out.push_back(uint8_t(0x80 | (7 << 4) | (tableBits - 1)));  // global table, 8-bit colour
  out.push_back(0);                                          // background index
  out.push_back(0);                                          // no aspect ratio
  for (uint32_t rgb : palette) {
    out.push_back(redOf(rgb));
    out.push_back(greenOf(rgb));
    out.push_back(blueOf(rgb));
  }
  if (anyTransparent) {
    // Extension introducer and label, block size 4, flags with transparency on, zero delay,
    // transparent index 0, then the terminator.
    out.insert(out.end(), {0x21, 0xF9, 4, 0x01, 0, 0, 0, 0});  // graphic control: index 0 clear
  }
  // Image descriptor placed at 0, 0 and covering the whole picture.
  out.push_back(',');
  put16(out, 0);
  put16(out, 0);
  put16(out, picture.width);
  put16(out, picture.height);
  out.push_back(0);  // no local table, not interlaced
  writeLzw(out, indices, minCodeSize);
  // GIF trailer byte.
  out.push_back(';');
  return out;
}

}  // namespace mediagen
