/*
 * Exercises D3DTester with a FakeDevice and a MemoryStore standing in for the device and the
 * settings kept between runs. RunTest builds a tester for a single run, and the tests check the
 * result's pass flag, verdict, failure reason and warning, the values written to the store, and
 * how often the device's patterns ran. A store reused within a test lets later runs see what
 * earlier ones wrote, and either reuse it or run again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GraphicsTestUtil.h"
#include "framework/graphics/display/D3DTester.h"

namespace Vexa {
namespace {

// The default facts describe a hardware device with 512 MB free and both texture formats, which
// earns kRecommended; each case changes one fact or flag.
class FakeDevice : public D3DTestDevice {
public:
    // Fails only when mOpens is cleared, and its message becomes the result's failure reason.
    bool Open(std::string& error) override {
        if (!mOpens) error = "No accelerated renderer: none here";
        return mOpens;
    }
    D3DDeviceFacts GetFacts() override { return mFacts; }
    // mPatternRuns is how the tests tell a real run from one answered from the store.
    bool RunPatterns(std::string& error) override {
        ++mPatternRuns;
        if (!mPatternsMatch) error = "Alpha blending test failed.";
        return mPatternsMatch;
    }
    bool mOpens = true;
    bool mPatternsMatch = true;
    int mPatternRuns = 0;
    D3DDeviceFacts mFacts{"Acme", "Acme Blaster 9000", "4.6 Acme 1.0", false, 512 * 1024, true, true};
};

// One map per kind of value, so the tests can read, erase or overwrite a stored value directly.
class MemoryStore : public Test3DStore {
public:
    bool ReadInt(const std::string& n, int& v) override { return Find(mInts, n, v); }
    bool ReadText(const std::string& n, std::string& v) override { return Find(mTexts, n, v); }
    bool ReadBytes(const std::string& n, std::vector<uint8_t>& v) override { return Find(mBytes, n, v); }
    void WriteInt(const std::string& n, int v) override { mInts[n] = v; }
    void WriteText(const std::string& n, const std::string& v) override { mTexts[n] = v; }
    void WriteBytes(const std::string& n, const std::vector<uint8_t>& v) override { mBytes[n] = v; }
    // A missing name returns false and leaves v untouched.
    template <typename T>
    static bool Find(const std::map<std::string, T>& m, const std::string& n, T& v) {
        auto it = m.find(n);
        if (it == m.end()) return false;
        v = it->second;
        return true;
    }
    std::map<std::string, int> mInts;
    std::map<std::string, std::string> mTexts;
    std::map<std::string, std::vector<uint8_t>> mBytes;
};

// 800 x 600 at 4 bytes is 1,920,000 bytes, about 1.8 MB, given to the tester as the screen's size.
constexpr int kScreenBytes = 800 * 600 * 4;

// The default folder does not exist, so no card list is found; 16 and 32 MB are the values the
// first test expects stored.
D3DTestResult RunTest(FakeDevice& device, MemoryStore& store, const std::string& folder = "/nonexistent",
                  int minMB = 16, int recMB = 32) {
    return D3DTester(device, store, folder, minMB, recMB, kScreenBytes).Run();
}

// A passing run stores every value and is reused by the next start; a new driver version or other
// memory requirements make it run again.
TEST(D3DTesterTest, APassingRunIsStoredAndReusedUntilTheDriverOrRequirementsChange) {
    FakeDevice device;
    MemoryStore store;
    D3DTestResult first = RunTest(device, store);
    EXPECT_TRUE(first.mPassed);
    EXPECT_TRUE(first.mRan);
    EXPECT_EQ(first.mVerdict, ThreeDVerdict::kRecommended);
    EXPECT_EQ(store.mInts["Version"], 2);
    EXPECT_EQ(store.mInts["MinVidMemory"], 16);
    EXPECT_EQ(store.mInts["RecVidMemory"], 32);
    EXPECT_EQ(store.mBytes["DisplayGUID"].size(), 16u);
    // Both texts are stored even when empty.
    EXPECT_EQ(store.mTexts.count("FailureReason"), 1u);
    EXPECT_EQ(store.mTexts.count("Warning"), 1u);

    // Same driver and requirements: the run is answered from the store, so the patterns still ran
    // only once.
    D3DTestResult again = RunTest(device, store);
    EXPECT_FALSE(again.mRan);
    EXPECT_EQ(again.mVerdict, ThreeDVerdict::kRecommended);
    EXPECT_EQ(device.mPatternRuns, 1);

    device.mFacts.mVersion = "4.6 Acme 1.1";
    EXPECT_TRUE(RunTest(device, store).mRan) << "a new driver";
    EXPECT_FALSE(RunTest(device, store).mRan);
    EXPECT_TRUE(RunTest(device, store, "/nonexistent", 16, 64).mRan) << "other requirements";
    // Version 2 is the stored value; setting 1 makes the stored result count as older.
    store.mInts["Version"] = 1;
    EXPECT_TRUE(RunTest(device, store, "/nonexistent", 16, 64).mRan) << "an older test";
    store.mTexts.erase("Warning");
    EXPECT_TRUE(RunTest(device, store, "/nonexistent", 16, 64).mRan) << "a value missing";
    // Five runs: the first, the new driver, the new recommendation, the older version and the
    // missing warning; the two unchanged runs reused the store.
    EXPECT_EQ(device.mPatternRuns, 5);
}

// What each condition of the machine makes of the test.
TEST(D3DTesterTest, OutcomesFollowTheMachine) {
    struct Case {
        const char* mName;
        void (*mSetUp)(FakeDevice&);
        const char* mFailure;
        const char* mWarning;
        ThreeDVerdict mVerdict;
    };
    // Too little memory is 8 MB plus 1.8 MB of screen, 9.8 MB against a 16 MB minimum; free memory
    // of -1 leaves the verdict at recommended; losing A8R8G8B8 alone only warns.
    const Case cases[] = {
        {"software rasteriser", [](FakeDevice& d) { d.mFacts.mSoftware = true; }, "", "", ThreeDVerdict::kSupported},
        {"too little memory", [](FakeDevice& d) { d.mFacts.mFreeMemoryKB = 8 * 1024; }, "Not enough video memory.", "",
         ThreeDVerdict::kUnsupported},
        // 20 MB free plus the screen's 1.8 MB: above the minimum, below the recommendation.
        {"low memory", [](FakeDevice& d) { d.mFacts.mFreeMemoryKB = 20 * 1024; }, "", "Low video memory.",
         ThreeDVerdict::kSupported},
        {"memory not told", [](FakeDevice& d) { d.mFacts.mFreeMemoryKB = -1; }, "", "", ThreeDVerdict::kRecommended},
        {"no 32-bit textures", [](FakeDevice& d) { d.mFacts.mHasARGB8888 = false; }, "",
         "A8R8G8B8 texture format not supported.", ThreeDVerdict::kSupported},
        {"no alpha textures",
         [](FakeDevice& d) { d.mFacts.mHasARGB8888 = d.mFacts.mHasARGB4444 = false; },
         "A4R4G4B4 and A8R8G8B8 texture formats not supported.", "", ThreeDVerdict::kUnsupported},
        {"patterns differ", [](FakeDevice& d) { d.mPatternsMatch = false; }, "Alpha blending test failed.", "",
         ThreeDVerdict::kUnsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        FakeDevice device;
        MemoryStore store;
        c.mSetUp(device);
        D3DTestResult result = RunTest(device, store);
        EXPECT_EQ(result.mFailureReason, c.mFailure);
        EXPECT_EQ(result.mWarning, c.mWarning);
        EXPECT_EQ(result.mVerdict, c.mVerdict);
        EXPECT_EQ(result.mPassed, std::string(c.mFailure).empty());
        // The store keeps what the run found, failures included.
        EXPECT_EQ(store.mTexts["FailureReason"], c.mFailure) << "stored as found";
        EXPECT_EQ(store.mTexts["Warning"], c.mWarning);
    }
}

// "vhwb.dat" bars the cards it names; "vhw.dat", when present, is the only list of supported cards.
TEST(D3DTesterTest, CardListsBarOrAdmitCards) {
    struct Case {
        const char* mBarred;     // null: no file
        const char* mSupported;  // null: no file
        bool mPasses;
    };
    // Matching ignores case and surrounding spaces, and a barred entry need not be the whole name,
    // as "  acme blaster  " shows; blank lines and CR LF endings are passed over; a barred card
    // fails even when the supported list names it.
    const Case cases[] = {
        {nullptr, nullptr, true},
        {"Other Card\n  acme blaster  \n", nullptr, false},
        {"Other Card\n", nullptr, true},
        {nullptr, "Other Card\n", false},
        {nullptr, "\nAcme Blaster 9000\r\n", true},
        {"Acme\n", "Acme Blaster 9000\n", false},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so no case sees another's files.
        Vexa::Test::TempDir dir;
        if (c.mBarred) std::ofstream(dir.File("vhwb.dat")) << c.mBarred;
        if (c.mSupported) std::ofstream(dir.File("vhw.dat")) << c.mSupported;
        FakeDevice device;
        MemoryStore store;
        D3DTestResult result = RunTest(device, store, dir.File(""));
        SCOPED_TRACE(std::string(c.mBarred ? c.mBarred : "-") + " / " + (c.mSupported ? c.mSupported : "-"));
        EXPECT_EQ(result.mPassed, c.mPasses);
        if (!c.mPasses) {
            EXPECT_EQ(result.mFailureReason, "Unsupported video card: Acme Blaster 9000");
        }
    }
}

// Without a driver there is no identifier to keep results under: nothing is stored.
TEST(D3DTesterTest, NoDriverStoresNothing) {
    FakeDevice device;
    device.mOpens = false;
    MemoryStore store;
    // Open fails: nothing runs and none of the three maps gets a value.
    D3DTestResult result = RunTest(device, store);
    EXPECT_FALSE(result.mPassed);
    EXPECT_FALSE(result.mRan);
    EXPECT_EQ(result.mVerdict, ThreeDVerdict::kUnsupported);
    EXPECT_EQ(result.mFailureReason, "No accelerated renderer: none here");
    EXPECT_TRUE(store.mInts.empty() && store.mTexts.empty() && store.mBytes.empty());
}

} // namespace
} // namespace Vexa
