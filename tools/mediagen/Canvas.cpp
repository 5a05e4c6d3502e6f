/*
 * Owns a cairo ARGB32 image surface and its context, frees both in the destructor, and sets grey
 * antialiasing with no hinting. picture() converts cairo's premultiplied pixels to a
 * straight-alpha Picture. surfaceFrom does the reverse, so paint can composite a Picture onto the
 * canvas.
 */
#include "tools/mediagen/Canvas.h"

#include <stdexcept>

namespace mediagen {

Canvas::Canvas(int width, int height)
    : mWidth(width), mHeight(height),
      mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      mCr(cairo_create(mSurface)) {
  // Checking the context also catches a failed surface, since cairo_create on an error surface
  // returns a context in error.
  if (cairo_status(mCr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface failed");
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(mCr, options);
  cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
  cairo_destroy(mCr);
  cairo_surface_destroy(mSurface);
}

Picture Canvas::picture() const {
  // Flushing makes pending drawing visible in the raw data before it is read.
  cairo_surface_flush(mSurface);
  Picture out(mWidth, mHeight);
  const unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  for (int y = 0; y < mHeight; ++y) {
    // Rows are addressed by cairo's stride, which can exceed width times four.
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < mWidth; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 0) {
        out.at(x, y) = 0;
        continue;
      }
      // Un-premultiplies with rounding and caps at 255, e.g. alpha 128 and stored 64 give (16320 +
      // 64) / 128 = 128.
      auto un = [a](uint32_t c) { return uint8_t(c * 255 >= a * 256 ? 255 : (c * 255 + a / 2) / a); };
      out.at(x, y) = argb(uint8_t(a), un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF));
    }
  }
  return out;
}

cairo_surface_t* surfaceFrom(const Picture& picture) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.at(x, y);
      const uint32_t a = alphaOf(p);
      // Premultiplies with rounding, e.g. 255 at alpha 128 gives (32640 + 127) / 255 = 128.
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | pre(redOf(p)) << 16 | pre(greenOf(p)) << 8 | pre(blueOf(p));
    }
  }
  // Tells cairo its data was written directly.
  cairo_surface_mark_dirty(s);
  return s;
}

void Canvas::paint(const Picture& picture, double x, double y, double opacity) {
  cairo_surface_t* s = surfaceFrom(picture);
  // Save and restore keep the caller's source; the temporary surface is destroyed once painted.
  cairo_save(mCr);
  cairo_set_source_surface(mCr, s, x, y);
  cairo_paint_with_alpha(mCr, opacity);
  cairo_restore(mCr);
  cairo_surface_destroy(s);
}

}  // namespace mediagen
