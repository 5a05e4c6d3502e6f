/*
 * Tests helpers that produce reports. They cover the next screenshot number from a folder's
 * contents, the perf timer summary, thousands separators, and the HTML image-list page with its
 * thumbnail sizes. FreshFolder gives each case its own subfolder under the "reports" state folder,
 * and Touch creates a one-byte file there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/diagnostics/ImageDump.h"
#include "framework/diagnostics/PerfTimers.h"
#include "framework/diagnostics/Screenshot.h"
#include "framework/diagnostics/TextFormat.h"
#include "framework/platform/Paths.h"

namespace {

std::string FreshFolder(const std::string& name) {
    Vexa::SetStateFolderKey("reports");
    const std::string folder = Vexa::StateFolder() + "/" + name;
    Vexa::MakeDirectories(folder);
    return folder;
}

void Touch(const std::string& path) { ASSERT_TRUE(Vexa::WriteFileAtomic(path, "x", 1)); }

TEST(ScreenshotNumbering, OneAboveTheHighestImageNumberOthersIgnored) {
    struct Case {
        const char* folder;
        std::vector<std::string> files;
        int next;
    };
    // In "strangers" only image3.png counts, since the others differ in extension, suffix, prefix,
    // digits, sign, case or a number too long; the next number is 3 + 1 = 4.
    const Case cases[] = {
        {"none", {}, 1},
        {"one_and_seven", {"image1.png", "image7.png"}, 8},
        {"strangers", {"image3.png", "image9.jpg", "image12b.png", "shot40.png", "image.png", "image-5.png",
                       "image99999999999.png", "IMAGE20.png"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = FreshFolder(c.folder);
        for (const std::string& f : c.files) Touch(folder + "/" + f);
        EXPECT_EQ(Vexa::NextScreenshotNumber(folder), c.next);
    }
    // A folder that does not exist starts numbering at 1.
    EXPECT_EQ(Vexa::NextScreenshotNumber(FreshFolder("missing") + "/not_there"), 1);
}

TEST(PerfReport, TotalThenOneLinePerTimerInNameOrder) {
    double now = 1000.0;
    Vexa::PerfTimers timers([&] { return now; });
    // Before Begin the timers are not running, so this pair leaves nothing in the report.
    timers.Start("Ignored");  // not running: nothing is measured
    timers.Stop("Ignored");
    timers.Begin();
    auto timed = [&](const char* name, double ms) {
        timers.Start(name);
        now += ms;
        timers.Stop(name);
    };
    // Trace: 2 + 10 + 4 timed plus 4 untimed gives 20 ms in total. Draw is 10/20 = 50%; Update is
    // 6/20 = 30%, with an average of 3 and a longest of 4. Lines are sorted by name.
    timed("Update", 2.0);
    timed("Draw", 10.0);
    timed("Update", 4.0);
    now += 4.0;  // untimed
    timers.End();
    now += 500.0;  // after the end nothing counts
    EXPECT_EQ(timers.Report(),
              "Total Time: 20.00\n"
              "Draw (1 calls, %50.00 time): 10.00 (10.00 avg, 10.00 longest)\n"
              "Update (2 calls, %30.00 time): 6.00 (3.00 avg, 4.00 longest)\n");
    // Starting again forgets the old figures.
    timers.Begin();
    timers.End();
    // The second Begin cleared the earlier timers, so only a zero total remains.
    EXPECT_EQ(timers.Report(), "Total Time: 0.00\n");
}

TEST(ThousandsSeparators, GroupsOfThree) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-12345, "-12,345"},
        {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(Vexa::WithThousandsSeparators(value), text);
}

TEST(ImageDumpPage, TwoKnownImagesWithTheirMemoryAndTotals) {
    Vexa::DumpedImage big;
    big.mWidth = 800;
    big.mHeight = 600;
    big.mBits = 800 * 600 * 4;
    big.mRLAlpha = 12000;
    big.mHasAlpha = true;
    big.mHasFiles = true;
    // 800x600 fits a 96-pixel square as 96x72.
    Vexa::ThumbnailSize(800, 600, big.mThumbWidth, big.mThumbHeight);
    Vexa::DumpedImage small;
    small.mWidth = 16;
    small.mHeight = 8;
    small.mFormat = "Palette8";
    small.mPalette = 1024 + 128;
    small.mVolatile = true;
    small.mHasTrans = true;
    small.mHasFiles = true;
    Vexa::ThumbnailSize(16, 8, small.mThumbWidth, small.mThumbHeight);

    // none is an empty memory cell, blank an empty flag cell; each row has the same columns.
    const std::string none = "<TD ALIGN=RIGHT>&nbsp;</TD>";
    const std::string blank = "<TD>&nbsp;</TD>";
    // Big: 1,920,000 bits plus 12,000 RLAlpha makes 1,932,000. Small: a 1,152-byte palette.
    // Together that is 1,933,152, and the Totals row sums each memory column.
    const std::string expected =
        "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Total Image Allocation: 1,933,152 bytes<BR>"
        "</B></FONT><BR><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n"
        "<TR><TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=96 HEIGHT=72></A></TD>"
        "<TD>800 x 600<BR>1,932,000 bytes</TD><TD>A8R8G8B8</TD><TD ALIGN=RIGHT>mBits<BR>1,920,000</TD>" +
        none + none + none + none + "<TD ALIGN=RIGHT>RLAlpha<BR>12,000</TD>" + none + blank + blank +
        "<TD>HasAlpha</TD>" + blank + "</TR>\n"
        "<TR><TD><A HREF=img0001.png><IMG SRC=thumb0001.jpg WIDTH=16 HEIGHT=8></A></TD>"
        "<TD>16 x 8<BR>1,152 bytes</TD><TD>Palette8</TD>" + none + "<TD ALIGN=RIGHT>Palletized<BR>1,152</TD>" + none +
        none + none + none + none + "<TD>Volatile</TD>" + blank + blank + "<TD>HasTrans</TD></TR>\n"
        "<TR><TD>Totals</TD><TD>1,933,152 bytes</TD>" + blank + "<TD ALIGN=RIGHT>mBits<BR>1,920,000</TD>" +
        "<TD ALIGN=RIGHT>Palletized<BR>1,152</TD>" + none + none + none + "<TD ALIGN=RIGHT>RLAlpha<BR>12,000</TD>" +
        none + blank + blank + blank + blank + "</TR>\n</TABLE></CENTER></BODY></HTML>";
    EXPECT_EQ(Vexa::BuildImageListPage({big, small}), expected);
}

TEST(ImageDumpPage, ThumbnailsFitTheSquareNeverGrow) {
    struct Case {
        int w, h, tw, th;
    };
    // 30x400 scales by 96/400 to 7.2x96, shown as 7x96; 5x3 is not enlarged; 2000x1 keeps height
    // 1; 0x0 gives 1x1.
    for (Case c : {Case{800, 600, 96, 72}, Case{30, 400, 7, 96}, Case{96, 96, 96, 96}, Case{5, 3, 5, 3},
                   Case{2000, 1, 96, 1}, Case{0, 0, 1, 1}}) {
        int tw = 0, th = 0;
        Vexa::ThumbnailSize(c.w, c.h, tw, th);
        EXPECT_EQ(tw, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(th, c.th) << c.w << "x" << c.h;
    }
}

} // namespace
