// Two runs of the generator write the same files with the same bytes, media and icons alike.
#include <gtest/gtest.h>

#include <map>

#include "MediaFolder.h"

namespace mediatest {
namespace {

// Maps each regular file under root, keyed by its path relative to root, to its full contents. The
// ordered map lets two trees be compared name by name.
std::map<std::string, std::vector<uint8_t>> snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), root).string()] = readBytes(entry.path());
  }
  return files;
}

TEST(MediaDeterminism, TwoRunsWriteIdenticalBytes) {
  const auto fresh = generateFresh();
  // Pairs the folders the tests read with the folders of one new generator run. That run's icons
  // lie beside its media folder.
  const std::pair<std::filesystem::path, std::filesystem::path> folders[] = {{mediaDir(), fresh},
                                                                             {iconDir(), fresh.parent_path() / "icons"}};
  for (const auto& [built, again] : folders) {
    const auto first = snapshot(built);
    const auto second = snapshot(again);
    // Equal counts, plus every name from the first tree found with identical bytes in the second,
    // mean both trees hold the same files.
    ASSERT_GE(first.size(), 9u) << built;
    ASSERT_EQ(first.size(), second.size()) << built;
    for (const auto& [name, bytes] : first) {
      const auto it = second.find(name);
      ASSERT_NE(it, second.end()) << name;
      EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
    }
  }
  EXPECT_GE(snapshot(mediaDir()).size(), 80u);
}

}  // namespace
}  // namespace mediatest
