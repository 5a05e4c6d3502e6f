#pragma once
// Where the tests find the media folder: the build's own when the build generated one,
// otherwise a fresh one generated into a temporary folder once per test process.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mediatest {

const std::filesystem::path& mediaDir();
// Runs the generator into a new temporary folder and returns its media folder (removed at process
// exit); the desktop icons go to "icons" beside it.
std::filesystem::path generateFresh();
// The desktop icon theme folder made with the media folder, and the icon name used in it.
const std::filesystem::path& iconDir();
inline constexpr const char* kIconName = ZOMLIX_APP_ID;

std::vector<uint8_t> readBytes(const std::filesystem::path& path);
// A scrambled text file read back into plain text.
std::string readUnscrambled(const std::filesystem::path& path);

}  // namespace mediatest
