#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexa {

constexpr uint32_t kDemoMagic = 0x42BEEF78;
constexpr int32_t kDemoVersion = 2;

struct DemoMarker {
    std::string mName;
    int32_t mUpdateCount = 0;
};

// Everything a demo file holds. Version 1 files have no markers.
struct DemoFileData {
    int32_t mVersion = kDemoVersion;
    uint32_t mSeed = 0;
    std::string mProductVersion;
    std::vector<DemoMarker> mMarkers;
    int32_t mRecordedTotal = 0;  // the update count at the end of the recorded run
    std::vector<uint8_t> mStream;  // the event stream, read from bit 0
};

// Parses a demo file held in memory; every size it reads is checked against the bytes there are.
// On failure, error is the text shown to the user ("Invalid demo file." or the version mismatch).
// A wrong product version still fills in the seed (the caller seeds with it before it fails).
bool ParseDemo(const uint8_t* data, size_t size, const std::string& productVersion, DemoFileData& out,
               std::string& error);
// The bytes of a demo file, version 2 with its marker section.
std::vector<uint8_t> BuildDemo(const DemoFileData& demo);

// Reads and parses a file; a file that cannot be read gives "Demo file not found: " + path.
bool LoadDemoFile(const std::string& path, const std::string& productVersion, DemoFileData& out, std::string& error);
// Writes the file in one piece (atomically); false when it cannot be written.
bool SaveDemoFile(const std::string& path, const DemoFileData& demo);

} // namespace Vexa
