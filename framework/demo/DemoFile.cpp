/*
 * Reads and writes the demo file format. The file holds the magic, format version and seed as
 * little-endian 32-bit words, then a product version with a 16-bit length and, from version 2, a
 * marker section. After these come the recorded total and the event stream up to the end of the
 * file. ParseDemo walks this layout with a bounds-checked reader and refuses a file whose product
 * version differs from the running one. BuildDemo writes the same layout, always as the current
 * version, and the load and save helpers wrap the two around whole-file reads and atomic writes.
 */
#include "framework/demo/DemoFile.h"

#include <algorithm>

#include "framework/demo/Buffer.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

constexpr size_t kMaxProductVersion = 255;
const char kInvalid[] = "Invalid demo file.";

// Little-endian fields read from a byte range that never reads past its end.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    // mPos never passes mSize, so this subtraction cannot wrap.
    size_t Left() const { return mSize - mPos; }
    bool Read32(uint32_t& v) {
        if (Left() < 4) return false;
        // Example: the bytes 01 02 03 04 read as 0x04030201.
        v = static_cast<uint32_t>(mData[mPos]) | (static_cast<uint32_t>(mData[mPos + 1]) << 8) |
            (static_cast<uint32_t>(mData[mPos + 2]) << 16) | (static_cast<uint32_t>(mData[mPos + 3]) << 24);
        mPos += 4;
        return true;
    }
    bool Read16(uint32_t& v) {
        if (Left() < 2) return false;
        v = static_cast<uint32_t>(mData[mPos]) | (static_cast<uint32_t>(mData[mPos + 1]) << 8);
        mPos += 2;
        return true;
    }
    // Hands out a pointer into the caller's bytes, not a copy; it is valid only as long as they
    // are.
    bool Take(size_t n, const uint8_t*& p) {
        if (Left() < n) return false;
        p = mData + mPos;
        mPos += n;
        return true;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// Low byte first, the order ByteReader reads in.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool ParseMarkers(const uint8_t* data, size_t size, std::vector<DemoMarker>& markers) {
    // The section is copied into a Buffer, so markers are read with the same long and string
    // encoding BuildDemo writes them with.
    Buffer section(std::vector<uint8_t>(data, data + size));
    if (section.GetBytesLeft() < 4) return false;
    const uint32_t count = static_cast<uint32_t>(section.ReadLong());
    for (uint32_t i = 0; i < count; ++i) {
        // A marker is at least a two-byte length and a four-byte count: a claimed count the
        // section cannot hold ends here instead of looping or allocating for it.
        if (section.GetBytesLeft() < 6) return false;
        DemoMarker marker;
        marker.mName = section.ReadString();
        // The name can leave fewer than four bytes behind it, so the count is checked again.
        if (section.GetBytesLeft() < 4) return false;
        marker.mUpdateCount = section.ReadLong();
        markers.push_back(std::move(marker));
    }
    return true;
}

} // namespace

bool ParseDemo(const uint8_t* data, size_t size, const std::string& productVersion, DemoFileData& out,
               std::string& error) {
    // Starts from defaults, so nothing of an earlier parse stays in out.
    out = DemoFileData();
    ByteReader in(data, size);
    uint32_t magic = 0, version = 0, seed = 0, length = 0;
    if (!in.Read32(magic) || magic != kDemoMagic || !in.Read32(version) || !in.Read32(seed)) {
        error = kInvalid;
        return false;
    }
    out.mVersion = static_cast<int32_t>(version);
    out.mSeed = seed;

    const uint8_t* text = nullptr;
    if (!in.Read16(length) || !in.Take(length, text)) {
        error = kInvalid;
        return false;
    }
    // Up to 65535 bytes are stepped over, but at most 255 are kept, the same cap BuildDemo writes
    // with.
    out.mProductVersion.assign(reinterpret_cast<const char*>(text), std::min<size_t>(length, kMaxProductVersion));
    if (out.mProductVersion != productVersion) {
        error = "This demo file appears to be for '" + out.mProductVersion + "'";
        return false;
    }

    // Version 1 files have no marker section and go straight on to the recorded total.
    if (out.mVersion > 1) {
        uint32_t sectionSize = 0;
        const uint8_t* section = nullptr;
        // The section must leave at least one byte behind it, so a size that reaches the end of
        // the file fails before Take.
        if (!in.Read32(sectionSize) || sectionSize >= in.Left() || !in.Take(sectionSize, section) ||
            !ParseMarkers(section, sectionSize, out.mMarkers)) {
            error = kInvalid;
            return false;
        }
    }

    uint32_t total = 0;
    const uint8_t* stream = nullptr;
    // The stream must hold at least one byte, and it takes all the bytes that remain.
    if (!in.Read32(total) || in.Left() < 1 || !in.Take(in.Left(), stream)) {
        error = kInvalid;
        return false;
    }
    out.mRecordedTotal = static_cast<int32_t>(total);
    // The stream pointer and data + size bound the same tail, so this copies the rest of the file.
    out.mStream.assign(stream, data + size);
    return true;
}

std::vector<uint8_t> BuildDemo(const DemoFileData& demo) {
    std::vector<uint8_t> out;
    Put32(out, kDemoMagic);
    // This is always written as the current version, whatever mVersion the data carries, so the
    // marker section below is always present, even with zero markers.
    Put32(out, static_cast<uint32_t>(kDemoVersion));
    Put32(out, demo.mSeed);
    const size_t length = std::min<size_t>(demo.mProductVersion.size(), kMaxProductVersion);
    // Two bytes, low first, matching the Read16 in ParseDemo.
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.insert(out.end(), demo.mProductVersion.begin(), demo.mProductVersion.begin() + static_cast<std::ptrdiff_t>(length));

    Buffer section;
    section.WriteLong(static_cast<int32_t>(demo.mMarkers.size()));
    for (const DemoMarker& marker : demo.mMarkers) {
        section.WriteString(marker.mName);
        section.WriteLong(marker.mUpdateCount);
    }
    const std::vector<uint8_t> sectionBytes = section.GetBytes();
    Put32(out, static_cast<uint32_t>(sectionBytes.size()));
    out.insert(out.end(), sectionBytes.begin(), sectionBytes.end());

    Put32(out, static_cast<uint32_t>(demo.mRecordedTotal));
    out.insert(out.end(), demo.mStream.begin(), demo.mStream.end());
    // An empty stream would make a file its own loader refuses: one zero byte reads as nothing due.
    if (demo.mStream.empty()) out.push_back(0);
    return out;
}

bool LoadDemoFile(const std::string& path, const std::string& productVersion, DemoFileData& out, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "Demo file not found: " + path;
        return false;
    }
    return ParseDemo(bytes.data(), bytes.size(), productVersion, out, error);
}

bool SaveDemoFile(const std::string& path, const DemoFileData& demo) {
    const std::vector<uint8_t> bytes = BuildDemo(demo);
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

} // namespace Vexa
