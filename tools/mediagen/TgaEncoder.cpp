// 32-bit TGA: an 18-byte header and the ARGB words as little-endian words, top row first.
#include <stdexcept>

#include "tools/mediagen/ImageEncoders.h"

namespace mediagen {
namespace {

void put16(Bytes& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

}  // namespace

Bytes encodeTga(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF) {
    throw std::runtime_error("TGA size out of range");
  }
  Bytes out;
  out.reserve(18 + picture.pixels.size() * 4);
  out.push_back(0);  // no identification field: readers go straight from header to pixels
  out.push_back(0);  // no colour map
  out.push_back(2);  // uncompressed true colour
  put16(out, 0);     // colour map start
  put16(out, 0);     // colour map length
  out.push_back(0);  // colour map depth
  put16(out, 0);     // x origin
  put16(out, 0);     // y origin
  put16(out, picture.width);
  put16(out, picture.height);
  out.push_back(32);
  out.push_back(0x28);  // 8 alpha bits, top-left origin
  for (uint32_t p : picture.pixels) {
    out.push_back(blueOf(p));
    out.push_back(greenOf(p));
    out.push_back(redOf(p));
    out.push_back(alphaOf(p));
  }
  return out;
}

}  // namespace mediagen
