/*
 * Finds the media and icon folders the tests read, running the generator into a temporary folder
 * when the build has none. mediaDir and iconDir each settle their answer once per process in a
 * function-local static. Every folder that generateFresh makes is recorded in one shared list and
 * removed at exit.
 */
#include "MediaFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mediatest {
namespace {

struct TemporaryFolders {
  std::vector<std::filesystem::path> paths;
  ~TemporaryFolders() {
    for (const auto& p : paths) {
      std::error_code ignored;
      std::filesystem::remove_all(p, ignored);
    }
  }
};

// A function-local static, so the list is built on first use and its destructor removes each
// folder at exit, ignoring errors.
TemporaryFolders& temporaries() {
  static TemporaryFolders folders;
  return folders;
}

}  // namespace

std::filesystem::path generateFresh() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mediagen-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so pattern then names the new folder.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path dir = pattern;
  temporaries().paths.push_back(dir);
  // Both paths are quoted for the shell, and the generator's output is discarded.
  const std::string command = std::string("\"") + MEDIAGEN_EXE + "\" \"" + (dir / "media").string() + "\" \"" +
                              (dir / "icons").string() + "\" " + kIconName + " > /dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("mediagen failed: " + command);
  return dir / "media";
}

const std::filesystem::path& mediaDir() {
  static const std::filesystem::path dir = [] {
#ifdef BUILD_MEDIA_DIR
    if (std::filesystem::is_directory(BUILD_MEDIA_DIR)) return std::filesystem::path(BUILD_MEDIA_DIR);
#endif
    return generateFresh();
  }();
  return dir;
}

const std::filesystem::path& iconDir() {
  static const std::filesystem::path dir = [] {
#ifdef BUILD_ICON_DIR
    if (std::filesystem::is_directory(BUILD_ICON_DIR)) return std::filesystem::path(BUILD_ICON_DIR);
#endif
    return generateFresh().parent_path() / "icons";
  }();
  return dir;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readUnscrambled(const std::filesystem::path& path) {
  std::string text;
  // Each byte is XORed with one fixed value.
  for (uint8_t b : readBytes(path)) text += char(b ^ 0x3B);
  return text;
}

}  // namespace mediatest
