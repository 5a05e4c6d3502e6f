// JPEG data for ".rc1" files and their grey alpha companions, written through libjpeg.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <stdexcept>

#include "tools/mediagen/ImageEncoders.h"

namespace mediagen {
namespace {

// The libjpeg error manager must be the first member: libjpeg passes only the err pointer, and
// onJpegError casts it back to the whole trap.
struct ErrorTrap {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which would end the program, with a jump back into
// encode.
void onJpegError(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  std::longjmp(trap->jump, 1);
}

// Grey from the alpha channel, or RGB from the colour channels.
Bytes encode(const Picture& picture, int quality, bool alphaAsGrey) {
  if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("empty picture");
  jpeg_compress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.base);
  trap.base.error_exit = onJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int channels = alphaAsGrey ? 1 : 3;
  std::vector<JSAMPLE> row(size_t(picture.width) * size_t(channels));
  // Reached a second time, with a nonzero value, when libjpeg reports an error. The compressor and
  // any output buffer are released before the throw.
  if (setjmp(trap.jump)) {
    jpeg_destroy_compress(&info);
    free(buffer);
    throw std::runtime_error("JPEG encoding failed");
  }
  jpeg_create_compress(&info);
  // libjpeg allocates and grows the output buffer itself; buffer and size hold the result after
  // jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(picture.width);
  info.image_height = JDIMENSION(picture.height);
  info.input_components = channels;
  info.in_color_space = alphaAsGrey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE keeps the quantisation values within baseline limits.
  jpeg_set_quality(&info, quality, TRUE);
  // Computes Huffman tables fitted to this image, giving a smaller file at the cost of an extra
  // pass.
  info.optimize_coding = TRUE;
  info.write_JFIF_header = TRUE;
  jpeg_start_compress(&info, TRUE);
  // next_scanline advances by one with each jpeg_write_scanlines call, so this loop feeds the rows
  // from top to bottom.
  while (info.next_scanline < info.image_height) {
    const int y = int(info.next_scanline);
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.at(x, y);
      if (alphaAsGrey) {
        row[size_t(x)] = alphaOf(p);
      } else {
        row[size_t(x) * 3] = redOf(p);
        row[size_t(x) * 3 + 1] = greenOf(p);
        row[size_t(x) * 3 + 2] = blueOf(p);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before the libjpeg buffer is freed.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return out;
}

}  // namespace

Bytes encodeJpeg(const Picture& picture, int quality) { return encode(picture, quality, false); }

Bytes encodeJpegAlpha(const Picture& picture, int quality) { return encode(picture, quality, true); }

}  // namespace mediagen
