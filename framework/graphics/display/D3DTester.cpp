/*
 * Decides whether 3D may be used and remembers the answer per driver. Run opens the device and
 * hashes the driver's facts into an id. It takes the stored outcome when the stored version,
 * memory limits and id all match; otherwise Check tests memory, the card lists, texture formats
 * and the patterns, and every value is written back. The verdict then follows from the failure
 * reason, the software flag and the warning.
 */
#include "framework/graphics/display/D3DTester.h"

#include <algorithm>
#include <cctype>
#include <fstream>


namespace Vexa {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    // For "  abc \r", b is 2 and the last non-space is 4, so "abc" remains; all-blank text gives
    // an empty string.
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

} // namespace

D3DTester::D3DTester(D3DTestDevice& device, Test3DStore& store, std::string listFolder, int minVidMemoryMB,
                     int recVidMemoryMB, int screenBytes)
    : mDevice(device), mStore(store), mListFolder(std::move(listFolder)), mMinVidMemoryMB(minVidMemoryMB),
      mRecVidMemoryMB(recVidMemoryMB), mScreenBytes(screenBytes) {}

std::array<uint8_t, 16> D3DTester::DeviceId(const D3DDeviceFacts& facts) {
    // The newlines keep fields apart, so vendor "ab" with renderer "c" hashes differently from "a"
    // with "bc".
    const std::string text = facts.mVendor + "\n" + facts.mRenderer + "\n" + facts.mVersion;
    // Two FNV-1a hashes with different starting values make the 16 bytes.
    std::array<uint8_t, 16> id{};
    const uint64_t seeds[2] = {1469598103934665603ull, 0x84222325cbf29ce4ull};
    for (int half = 0; half < 2; ++half) {
        uint64_t h = seeds[half];
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        // Each hash is stored lowest byte first: the first fills bytes 0-7, the second bytes 8-15.
        for (int i = 0; i < 8; ++i) id[size_t(half * 8 + i)] = uint8_t(h >> (8 * i));
    }
    return id;
}

bool D3DTester::Listed(const std::string& file, const std::string& renderer, bool& exists) const {
    // With no folder the bare file name is opened, relative to the working directory.
    std::ifstream in(mListFolder.empty() ? file : mListFolder + "/" + file);
    exists = bool(in);
    if (!in) return false;
    const std::string name = Lower(renderer);
    std::string line;
    // A list is a few names: lines past a sane count or length are not read.
    for (int n = 0; n < 10000 && std::getline(in, line); ++n) {
        if (line.size() > 1024) continue;
        const std::string entry = Lower(Trim(line));
        // Matching is by lower-case substring: the entry "abc" names "ABC 500 Series". Blank lines
        // are skipped, since an empty entry would match every renderer.
        if (!entry.empty() && name.find(entry) != std::string::npos) return true;
    }
    return false;
}

std::string D3DTester::Check(const D3DDeviceFacts& facts, std::string& warning) {
    if (facts.mFreeMemoryKB >= 0) {
        // For example, 30000 KB free and an 800x600 screen (1920000 bytes) give 32640000 bytes,
        // which is 31 whole megabytes; 64 bits keep the product from overflowing.
        const int64_t megabytes = (int64_t(facts.mFreeMemoryKB) * 1024 + mScreenBytes) / (1024 * 1024);
        if (megabytes < mMinVidMemoryMB) return "Not enough video memory.";
        if (megabytes < mRecVidMemoryMB) warning = "Low video memory.";
    }
    bool barredExists = false, supportedExists = false;
    const bool barred = Listed("vhwb.dat", facts.mRenderer, barredExists);
    // The supported list is read only for a card not barred; when that file is absent, any card
    // not barred passes.
    const bool supported = !barred && Listed("vhw.dat", facts.mRenderer, supportedExists);
    if (barred || (supportedExists && !supported)) return "Unsupported video card: " + facts.mRenderer;
    if (!facts.mHasARGB8888 && !facts.mHasARGB4444) return "A4R4G4B4 and A8R8G8B8 texture formats not supported.";
    // A low-memory warning, if already set, is kept over this one.
    if (!facts.mHasARGB8888 && warning.empty()) warning = "A8R8G8B8 texture format not supported.";
    std::string error;
    // The patterns run last, only once every cheaper check has passed.
    if (!mDevice.RunPatterns(error)) return error.empty() ? "3D test patterns did not match." : error;
    return std::string();
}

bool D3DTester::Reuse(const std::vector<uint8_t>& id, D3DTestResult& result) {
    int version = 0, minMem = 0, recMem = 0;
    std::vector<uint8_t> storedId;
    std::string failure, warning;
    if (!mStore.ReadInt("Version", version) || !mStore.ReadInt("MinVidMemory", minMem) ||
        !mStore.ReadInt("RecVidMemory", recMem) || !mStore.ReadBytes("DisplayGUID", storedId) ||
        !mStore.ReadText("FailureReason", failure) || !mStore.ReadText("Warning", warning))
        return false;
    // A missing value, a changed test version, changed memory requirements or another driver all
    // make the test run again.
    if (version != kVersion || minMem != mMinVidMemoryMB || recMem != mRecVidMemoryMB || storedId != id) return false;
    result.mFailureReason = failure;
    result.mWarning = warning;
    return true;
}

D3DTestResult D3DTester::Run() {
    D3DTestResult result;
    std::string error;
    if (!mDevice.Open(error)) {
        // Without a driver there is nothing to name the results after: nothing is stored.
        result.mFailureReason = error.empty() ? "No accelerated renderer." : error;
        return result;
    }
    const D3DDeviceFacts facts = mDevice.GetFacts();
    const std::array<uint8_t, 16> idBytes = DeviceId(facts);
    const std::vector<uint8_t> id(idBytes.begin(), idBytes.end());
    // Fresh results are stored even when they fail, so a failing card is not tested again at the
    // next start.
    if (!Reuse(id, result)) {
        result.mRan = true;
        result.mFailureReason = Check(facts, result.mWarning);
        mStore.WriteInt("Version", kVersion);
        mStore.WriteInt("MinVidMemory", mMinVidMemoryMB);
        mStore.WriteInt("RecVidMemory", mRecVidMemoryMB);
        mStore.WriteBytes("DisplayGUID", id);
        mStore.WriteText("FailureReason", result.mFailureReason);
        mStore.WriteText("Warning", result.mWarning);
    }
    result.mPassed = result.mFailureReason.empty();
    if (!result.mPassed) result.mVerdict = ThreeDVerdict::kUnsupported;
    else if (facts.mSoftware || !result.mWarning.empty()) result.mVerdict = ThreeDVerdict::kSupported;
    else result.mVerdict = ThreeDVerdict::kRecommended;
    return result;
}

} // namespace Vexa
