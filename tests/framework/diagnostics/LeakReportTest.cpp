/*
 * Checks the leak report's text, the mapping of return addresses to places in the code, and, in
 * builds that track allocations, that a block is recorded with its caller until freed and appears
 * in the written report. A place is a file and line when the build has debug information,
 * otherwise the program name with an offset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/diagnostics/AllocationTracker.h"
#include "framework/diagnostics/LeakReport.h"
#include "framework/platform/CodeLocation.h"
#include "framework/platform/Paths.h"

namespace {

TEST(LeakReport, OneLinePerBlockByteOrBytesAndTheTotal) {
    // Singular "byte" for 1, plural otherwise; the total is 1 + 2 + 1000 = 1003.
    const std::vector<Vexa::LeakRecord> leaks = {
        {"game/Board.cpp", 42, 1}, {"framework/x.cpp", 7, 2}, {"libfoo.so+0x1a", 0, 1000}};
    EXPECT_EQ(Vexa::FormatLeakReport(leaks, "Sun Dec 13 00:36:04 2026"),
              "Memory Leak Report for Sun Dec 13 00:36:04 2026\n"
              "game/Board.cpp(42) : Leak 1 byte\n"
              "framework/x.cpp(7) : Leak 2 bytes\n"
              "libfoo.so+0x1a(0) : Leak 1000 bytes\n"
              "-----------------------------------------------------------\n"
              "Total Unfreed: 1003 bytes\n\n");
    // An empty list still gets the header, the 59-dash rule and a zero total.
    EXPECT_EQ(Vexa::FormatLeakReport({}, "now"),
              "Memory Leak Report for now\n" + std::string(59, '-') + "\nTotal Unfreed: 0 bytes\n\n");
    // A zero-byte leak also takes the singular "byte".
    EXPECT_EQ(Vexa::FormatLeakReport({{"a.cpp", 1, 0}}, "d").find("Leak 0 byte\n") != std::string::npos, true);
}

// A return address inside this function's caller, like the one operator new records.
[[gnu::noinline]] const void* ReturnAddress() { return __builtin_return_address(0); }

TEST(CodeLocation, ACallerIsFoundInThisFileWhenTheBuildHasLineInformation) {
    const void* here = ReturnAddress();
    // The call on the previous line supplied the return address, so a located place should name
    // that line.
    const int line = __LINE__ - 1;
    const std::vector<Vexa::CodeLocation> found = Vexa::LocateCode({here, nullptr});
    ASSERT_EQ(found.size(), 2u);
    ASSERT_FALSE(found[0].mFile.empty());
    if (found[0].mLine > 0) {
        EXPECT_TRUE(found[0].mFile.ends_with("LeakReportTest.cpp")) << found[0].mFile;
        EXPECT_EQ(found[0].mLine, line);
    } else {
        // Without debug information the place is the program and an offset into it.
        EXPECT_NE(found[0].mFile.find("+0x"), std::string::npos) << found[0].mFile;
    }
    EXPECT_EQ(found[1].mLine, 0);
    EXPECT_FALSE(found[1].mFile.empty());
}

TEST(AllocationTracker, RecordsEachBlockWithItsCallerUntilItIsFreed) {
    if (!Vexa::AllocationTrackingEnabled()) GTEST_SKIP() << "this build does not track allocations";
    auto* block = new char[3];
    const int line = __LINE__ - 1;
    const void* caller = nullptr;
    // The tracker reports the recorded caller through the out parameter.
    ASSERT_TRUE(Vexa::IsTrackedAllocation(block, &caller));
    const Vexa::CodeLocation place = Vexa::LocateCode({caller})[0];
    EXPECT_TRUE(place.mFile.ends_with("LeakReportTest.cpp")) << place.mFile;
    EXPECT_EQ(place.mLine, line);

    Vexa::SetStateFolderKey("leaks");
    const std::string path = Vexa::StateFolder() + "/mem_leaks.txt";
    ASSERT_TRUE(Vexa::WriteLeakReport(path));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(Vexa::ReadWholeFile(path, bytes));
    const std::string text(bytes.begin(), bytes.end());
    // The block is still live, so the report names this line with 3 bytes.
    EXPECT_NE(text.find("LeakReportTest.cpp(" + std::to_string(line) + ") : Leak 3 bytes\n"), std::string::npos);

    delete[] block;
    // Freeing the block drops it from tracking.
    EXPECT_FALSE(Vexa::IsTrackedAllocation(block));
}

} // namespace
