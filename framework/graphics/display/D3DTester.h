#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

// What the capability test learns of the graphics driver.
struct D3DDeviceFacts {
    std::string mVendor, mRenderer, mVersion;
    bool mSoftware = false;      // rasterises on the processor: never recommended
    int mFreeMemoryKB = -1;      // -1: the driver does not tell, taken as enough
    bool mHasARGB8888 = false;
    bool mHasARGB4444 = false;
};

// The driver as the test uses it: opened once, then asked to draw the test patterns.
class D3DTestDevice {
public:
    virtual ~D3DTestDevice() = default;
    virtual bool Open(std::string& error) = 0;
    virtual D3DDeviceFacts GetFacts() = 0;
    // Draws the alpha and additive patterns on the card and compares them with the software path.
    virtual bool RunPatterns(std::string& error) = 0;
};

// The stored results: values below the subkey "Test3D" of the application's settings.
class Test3DStore {
public:
    virtual ~Test3DStore() = default;
    virtual bool ReadInt(const std::string& name, int& value) = 0;
    virtual bool ReadText(const std::string& name, std::string& value) = 0;
    virtual bool ReadBytes(const std::string& name, std::vector<uint8_t>& value) = 0;
    virtual void WriteInt(const std::string& name, int value) = 0;
    virtual void WriteText(const std::string& name, const std::string& value) = 0;
    virtual void WriteBytes(const std::string& name, const std::vector<uint8_t>& value) = 0;
};

struct D3DTestResult {
    bool mPassed = false;
    bool mRan = false;  // run now and stored, rather than taken from the stored results
    std::string mFailureReason;
    std::string mWarning;
    ThreeDVerdict mVerdict = ThreeDVerdict::kUnsupported;
};

// Decides once per machine whether 3D may be used: video memory, the lists of supported and barred
// cards, texture formats and test patterns, with the outcome stored and reused while the driver,
// the test's version and its memory requirements stay the same.
class D3DTester {
public:
    static constexpr int kVersion = 2;

    // listFolder holds "vhwb.dat" (barred cards) and "vhw.dat" (the only supported cards), one
    // renderer name (or part of one) per line, either file optional.
    D3DTester(D3DTestDevice& device, Test3DStore& store, std::string listFolder, int minVidMemoryMB,
              int recVidMemoryMB, int screenBytes);
    D3DTestResult Run();

    // A stable 16-byte identifier of the driver: a hash of its vendor, renderer and version.
    static std::array<uint8_t, 16> DeviceId(const D3DDeviceFacts& facts);

private:
    bool Reuse(const std::vector<uint8_t>& id, D3DTestResult& result);
    std::string Check(const D3DDeviceFacts& facts, std::string& warning);
    // Whether a line of the file names the renderer; false when the file is absent.
    bool Listed(const std::string& file, const std::string& renderer, bool& exists) const;

    D3DTestDevice& mDevice;
    Test3DStore& mStore;
    std::string mListFolder;
    int mMinVidMemoryMB, mRecVidMemoryMB, mScreenBytes;
};

} // namespace Vexa
