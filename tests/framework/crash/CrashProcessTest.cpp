// Real faults in a child program: each must leave a report naming the signal with frames of our
// own code, and end the child by its signal within seconds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct ChildResult {
    bool mFinished = false;
    int mStatus = 0;
    double mSeconds = 0;
};

// Runs the crash child with a hard limit: a child that outlives it is killed and the test fails.
ChildResult RunChild(const std::vector<std::string>& args, const std::string& stateHome) {
    std::vector<std::string> env = {"XDG_STATE_HOME=" + stateHome, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_abort=0:handle_sigill=0:"
                                    "handle_sigfpe=0:handle_sigbus=0",
                                    "HOME=" + stateHome};
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = CRASH_CHILD;
    std::vector<std::string> all = args;
    all.insert(all.begin(), program);
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ChildResult result;
    // The report also goes to stderr when no window can show it; keep the test's output readable.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        if (waitpid(pid, &result.mStatus, WNOHANG) == pid) {
            result.mFinished = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.mSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.mFinished) {
        kill(pid, SIGKILL);
        waitpid(pid, &result.mStatus, 0);
    }
    return result;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    return lines;
}

size_t IndexStarting(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return std::string::npos;
}

struct FaultCase {
    const char* mMode;
    int mSignal;
    const char* mExceptionLine;  // how the first line begins
    const char* mOwnFunction;    // a frame of the child's own code that must be named
    bool mHasAppBlock;
};

TEST(CrashProcess, EveryKindOfFaultLeavesAReportAndEndsTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer its runtime owns the fault signals and its own reports take the
    // place of ours; the plain build runs these children.
    GTEST_SKIP() << "fault handling is the sanitizer's in this build";
#endif
    const FaultCase cases[] = {
        {"null-write", SIGSEGV, "Exception: SIGSEGV (address not mapped) (code 0xb) at address ", "WriteThroughNull()", true},
        {"abort", SIGABRT, "Exception: SIGABRT (abort) (code 0x6)", "RunMode(", true},
        {"uncaught", SIGABRT,
         "Exception: SIGABRT (abort) after an uncaught exception std::runtime_error: the child gave up (code 0x6)",
         "ThrowUncaught()", true},
        {"switch", SIGSEGV, "Exception: SIGSEGV (address not mapped)", "RunMode(", true},
        {"fault-in-handler", SIGSEGV, "Exception: SIGSEGV (address not mapped)", "WriteThroughNull()", false},
        {"hang-in-handler", SIGSEGV, "Exception: SIGSEGV (address not mapped)", "WriteThroughNull()", false},
        // Reported from the thread's own alternate stack, the one it has used up being no place to.
        {"overflow-in-thread", SIGSEGV, "Exception: SIGSEGV", "Recurse(int)", true},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.mMode);
        std::string home = std::filesystem::temp_directory_path() / ("crash-child-" + std::to_string(getpid()));
        std::filesystem::remove_all(home);
        ChildResult r = RunChild({c.mMode}, home);
        ASSERT_TRUE(r.mFinished) << "the child hung";
        EXPECT_LT(r.mSeconds, 6.0);
        ASSERT_TRUE(WIFSIGNALED(r.mStatus));
        EXPECT_EQ(WTERMSIG(r.mStatus), c.mSignal);

        std::vector<std::string> lines = Lines(home + "/Vexa/crash.txt");
        ASSERT_GT(lines.size(), 20u);
        EXPECT_EQ(lines[0].rfind(c.mExceptionLine, 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("Module: /", 0), 0u);
        EXPECT_EQ(lines[2].rfind("Logical Address: ", 0), 0u);
        EXPECT_EQ(lines[3], "");
        // Frames, then the registers after an empty line.
        size_t rax = IndexStarting(lines, "RAX:");
        ASSERT_NE(rax, std::string::npos);
        EXPECT_EQ(lines[rax - 1], "");
        bool ownFrame = false, ownLine = false;
        for (size_t i = 4; i + 1 < rax; ++i)
            if (lines[i].find(c.mOwnFunction) != std::string::npos) {
                ownFrame = true;
                ownLine = lines[i + 1].find("CrashChild.cpp line ") != std::string::npos;
            }
        EXPECT_TRUE(ownFrame);
        EXPECT_TRUE(ownLine);
        // The registers, an empty line, then the system block, each line right after the last.
        const char* order[] = {"RSI:", "R10:", "R14:", "RIP:", "CS:", "Flags:", "", "Kernel Ver: Linux",
                               "Distribution: ", "SDL Ver: 2.", "Video Driver: ", "Audio Driver: "};
        size_t at = rax;
        for (const char* prefix : order) {
            ASSERT_LT(at + 1, lines.size());
            EXPECT_EQ(lines[at + 1].rfind(prefix, 0), 0u) << prefix;
            EXPECT_EQ(*prefix == '\0', lines[at + 1].empty()) << prefix;
            ++at;
        }
        size_t product = IndexStarting(lines, "Product: CrashChild");
        EXPECT_EQ(product != std::string::npos, c.mHasAppBlock);
        if (c.mHasAppBlock && product != std::string::npos) {
            ASSERT_LT(product + 4, lines.size());
            EXPECT_EQ(lines[product - 1], "");
            EXPECT_EQ(lines[product + 1], "Version: 9.8");
            EXPECT_EQ(lines[product + 2], "Time Loaded: 00:00:00");
            EXPECT_EQ(lines[product + 3], "Fullscreen: No");
            EXPECT_EQ(lines[product + 4].rfind("Primary ThreadId: ", 0), 0u);
        }
        std::filesystem::remove_all(home);
    }
}

} // namespace
