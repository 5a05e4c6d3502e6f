// mediagen: writes the whole media folder of the game and, when asked, its desktop icons.
//   mediagen <media folder> [<icon theme folder> <icon name>]
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "tools/mediagen/Generators.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s <media folder> [<icon theme folder> <icon name>]\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    mediagen::MediaWriter out(argv[1]);
    // Sounds and music do not touch fonts or cairo: they run beside the pictures.
    std::exception_ptr audioError;
    std::thread audio([&] {
      try {
        mediagen::writeSoundEffects(out);
        mediagen::writeMusic(out);
      } catch (...) {
        audioError = std::current_exception();
      }
    });
    std::exception_ptr pictureError;
    try {
      mediagen::writeAnimations(out);
      mediagen::writeWordList(out);
      mediagen::writeFonts(out);
      mediagen::writeSharedPictures(out);
      mediagen::writeTitlePictures(out);
      mediagen::writeInfoPictures(out);
      mediagen::writePlayPictures(out);
      mediagen::writePetSheets(out);
      mediagen::writeWindowIcon(out);
      if (argc == 4) {
        mediagen::MediaWriter icons(argv[2]);
        mediagen::writeDesktopIcons(icons, argv[3]);
      }
    } catch (...) {
      pictureError = std::current_exception();
    }
    audio.join();
    if (pictureError) std::rethrow_exception(pictureError);
    if (audioError) std::rethrow_exception(audioError);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mediagen: %zu files in %s (%.1f s)\n", out.written().size(), argv[1], seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mediagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
