#pragma once
// Writes the files of the media folder. Each file is written to a temporary name and renamed
// into place, so an interrupted run never leaves a half-written file behind.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "tools/mediagen/ImageEncoders.h"

namespace mediagen {

class MediaWriter {
 public:
  explicit MediaWriter(std::filesystem::path root);

  // Relative path with forward slashes, e.g. "level1/wordlist.fb".
  void write(const std::string& relativePath, const Bytes& data);
  void write(const std::string& relativePath, const std::string& text);

  const std::filesystem::path& root() const { return mRoot; }
  std::vector<std::string> written() const;

 private:
  std::filesystem::path mRoot;
  mutable std::mutex mMutex;
  std::vector<std::string> mWritten;
};

// The one-byte key that scrambles ".fb" animation files and the word list.
inline constexpr uint8_t kDataKey = 0x3B;

Bytes scramble(const std::string& text, uint8_t key = kDataKey);

}  // namespace mediagen
