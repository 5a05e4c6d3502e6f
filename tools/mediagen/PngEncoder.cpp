// PNG data for ".rc2" files, written through libpng into memory.
#include <png.h>

#include <stdexcept>

#include "tools/mediagen/ImageEncoders.h"

namespace mediagen {
namespace {

// libpng write callback: the io pointer is the Bytes buffer given to png_set_write_fn, and each
// chunk libpng emits is appended to it in order.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void noFlush(png_structp) {}

// False as soon as any pixel's alpha is below 255; only a fully opaque picture is written without
// an alpha channel.
bool isOpaque(const Picture& picture) {
  for (uint32_t p : picture.pixels) {
    if (alphaOf(p) != 255) return false;
  }
  return true;
}

}  // namespace

Bytes encodePng(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("empty picture");
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) throw std::runtime_error("png_create_write_struct failed");
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this setjmp, so every later libpng failure lands
  // here, frees both structs and throws.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  const bool opaque = isOpaque(picture);
  // An opaque picture drops alpha: a 100-pixel row takes 300 bytes instead of 400.
  const int channels = opaque ? 3 : 4;
  png_set_write_fn(png, &out, appendToBytes, noFlush);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  std::vector<png_byte> row(size_t(picture.width) * size_t(channels));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.at(x, y);
      png_byte* o = &row[size_t(x) * size_t(channels)];
      // Pictures hold straight alpha, as PNG does, so channels are copied without
      // un-premultiplying.
      o[0] = redOf(p);
      o[1] = greenOf(p);
      o[2] = blueOf(p);
      if (!opaque) o[3] = alphaOf(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace mediagen
