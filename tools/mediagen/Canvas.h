#pragma once
// A cairo drawing surface that hands back its pixels as a straight-alpha Picture.
#include <cairo.h>

#include "tools/mediagen/Picture.h"

namespace mediagen {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return mCr; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  Picture picture() const;
  // Paints a picture (straight alpha) onto the canvas at (x, y) with the given opacity.
  void paint(const Picture& picture, double x, double y, double opacity = 1.0);

 private:
  int mWidth;
  int mHeight;
  cairo_surface_t* mSurface;
  cairo_t* mCr;
};

// A cairo image surface holding a copy of the picture (premultiplied); the caller destroys it.
cairo_surface_t* surfaceFrom(const Picture& picture);

}  // namespace mediagen
