/*
 * Each file is written under the root as "<name>.part" and then renamed over its final name. The
 * relative paths are recorded under a mutex, so several threads can write files. scramble XORs
 * every byte with one key, so applying it twice restores the input.
 */
#include "tools/mediagen/MediaWriter.h"

#include <fstream>
#include <stdexcept>

namespace mediagen {

MediaWriter::MediaWriter(std::filesystem::path root) : mRoot(std::move(root)) {
  std::filesystem::create_directories(mRoot);
}

void MediaWriter::write(const std::string& relativePath, const Bytes& data) {
  const std::filesystem::path target = mRoot / relativePath;
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::path temporary = target;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + temporary.string());
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    out.close();
    // Checking again after close catches failures that only show when the buffered data is
    // flushed.
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  // The inner scope has already closed the stream. Only a file that was written in full gets its
  // final name and is recorded.
  std::filesystem::rename(temporary, target);
  std::lock_guard<std::mutex> lock(mMutex);
  mWritten.push_back(relativePath);
}

void MediaWriter::write(const std::string& relativePath, const std::string& text) {
  write(relativePath, Bytes(text.begin(), text.end()));
}

std::vector<std::string> MediaWriter::written() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mWritten;
}

Bytes scramble(const std::string& text, uint8_t key) {
  Bytes out(text.begin(), text.end());
  for (auto& b : out) b = uint8_t(b ^ key);
  return out;
}

}  // namespace mediagen
