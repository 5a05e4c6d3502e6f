#pragma once
// A plain picture: straight (not premultiplied) ARGB words, row-major from the top row.
// Every writer and every drawing helper of the generator exchanges pictures in this form.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mediagen {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Picture() = default;
  Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline uint8_t alphaOf(uint32_t p) { return uint8_t(p >> 24); }
inline uint8_t redOf(uint32_t p) { return uint8_t(p >> 16); }
inline uint8_t greenOf(uint32_t p) { return uint8_t(p >> 8); }
inline uint8_t blueOf(uint32_t p) { return uint8_t(p); }
inline uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

}  // namespace mediagen
