/*
 * Picks the encoder and the file extension from the format and hands the encoded bytes to the
 * writer under the name plus that extension: ".rc2" for PNG, ".rc1" for JPEG, ".tga" and ".gif"
 * for the rest.
 */
#include <stdexcept>

#include "tools/mediagen/Generators.h"

namespace mediagen {

void savePicture(MediaWriter& out, const std::string& name, const Picture& picture, ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      out.write(name + ".rc2", encodePng(picture));
      return;
    case ImageFormat::Jpeg:
      out.write(name + ".rc1", encodeJpeg(picture, 90));
      return;
    case ImageFormat::JpegWithAlpha: {
      const auto slash = name.rfind('/');
      // For "level1/foo" the folder is "level1/" and the file "foo", so the alpha plane goes to
      // "level1/_foo.rc1"; a name with no slash gives "_foo.rc1".
      const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
      const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
      out.write(name + ".rc1", encodeJpeg(picture, 92));
      out.write(folder + "_" + file + ".rc1", encodeJpegAlpha(picture, 95));
      return;
    }
    case ImageFormat::Tga:
      out.write(name + ".tga", encodeTga(picture));
      return;
    case ImageFormat::Gif:
      out.write(name + ".gif", encodeGif(picture));
      return;
  }
  // Reached only when the format holds a value outside the cases above.
  throw std::logic_error("unknown image format");
}

}  // namespace mediagen
