// Two runs of the generator write the same files with the same bytes.
#include <gtest/gtest.h>

#include <map>

#include "MediaFolder.h"

namespace mediatest {
namespace {

std::map<std::string, std::vector<uint8_t>> snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), root).string()] = readBytes(entry.path());
  }
  return files;
}

TEST(MediaDeterminism, TwoRunsWriteIdenticalBytes) {
  const auto first = snapshot(mediaDir());
  const auto second = snapshot(generateFresh());
  ASSERT_GE(first.size(), 80u);
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    const auto it = second.find(name);
    ASSERT_NE(it, second.end()) << name;
    EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
  }
}

}  // namespace
}  // namespace mediatest
