#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/SingleInstance.h"

namespace {

TEST(SingleInstanceTest, SecondInstanceIsRefusedAndNotifiesTheFirst) {
    char tmpl[] = "/tmp/vexa-run-XXXXXX";
    setenv("XDG_RUNTIME_DIR", mkdtemp(tmpl), 1);
    Vexa::SingleInstance first("Zomlix!Mutex");
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(first.PollNotified());
    {
        Vexa::SingleInstance second("Zomlix!Mutex");
        EXPECT_FALSE(second.Acquire());
    }
    EXPECT_TRUE(first.PollNotified());
    EXPECT_FALSE(first.PollNotified());
    Vexa::SingleInstance other("OtherProductMutex");
    EXPECT_TRUE(other.Acquire());
}

TEST(SingleInstanceTest, LockIsFreedWhenTheInstanceEnds) {
    char tmpl[] = "/tmp/vexa-run-XXXXXX";
    setenv("XDG_RUNTIME_DIR", mkdtemp(tmpl), 1);
    { Vexa::SingleInstance first("P"); ASSERT_TRUE(first.Acquire()); }
    Vexa::SingleInstance again("P");
    EXPECT_TRUE(again.Acquire());
}

TEST(MessageBoxTest, HeadlessAnswersTheDefaultAtOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(Vexa::PlatformMessageBox("text", "caption", Vexa::MB_YESNO | Vexa::MB_ICONQUESTION), Vexa::IDYES);
    EXPECT_EQ(Vexa::PlatformMessageBox("text", "caption", Vexa::MB_RETRYCANCEL), Vexa::IDRETRY);
    EXPECT_EQ(Vexa::PlatformMessageBox("text", "FATAL ERROR", Vexa::MB_ICONERROR), Vexa::IDOK);
}

TEST(DebugOutputTest, CaptureSeesFormattedLines) {
    std::vector<std::string> lines;
    Vexa::SetDebugOutputCapture([&](const std::string& s) { lines.push_back(s); });
    Vexa::DebugOutputF("Update Count  = %d\r\n", 42);
    Vexa::SetDebugOutputCapture(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Update Count  = 42\r\n");
}

} // namespace
