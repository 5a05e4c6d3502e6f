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

// The game's icon: "global/icon" in the media folder for the window, and a desktop icon theme
// folder ("hicolor/<n>x<n>/apps/<name>.png" at the usual sizes, "hicolor/scalable/apps/<name>.svg").
inline constexpr int kWindowIconSize = 128;
void writeWindowIcon(MediaWriter& out);
void writeDesktopIcons(MediaWriter& out, const std::string& name);

}  // namespace mediagen
