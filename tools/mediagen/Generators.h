#pragma once
// Every part of the media folder has one generator; main runs them all.
#include <string>

#include "tools/mediagen/MediaWriter.h"
#include "tools/mediagen/Picture.h"

namespace mediagen {

enum class ImageFormat { Png, Jpeg, JpegWithAlpha, Tga, Gif };

// Writes "name" + the extension of its format; a JPEG with alpha also gets its companion,
// "_" + the file name, a grey JPEG whose brightness is the alpha.
void savePicture(MediaWriter& out, const std::string& name, const Picture& picture, ImageFormat format);

void writeAnimations(MediaWriter& out);
void writeWordList(MediaWriter& out);
void writeFonts(MediaWriter& out);
void writeSharedPictures(MediaWriter& out);
void writeTitlePictures(MediaWriter& out);
void writeInfoPictures(MediaWriter& out);
void writePlayPictures(MediaWriter& out);
void writePetSheets(MediaWriter& out);
void writeSoundEffects(MediaWriter& out);
void writeMusic(MediaWriter& out);

}  // namespace mediagen
