// The benchmark program's entry: the usual console table, then a summary that sets each of our cases
// beside its pixman counterpart measured in the same run (the ratio above 1 where ours is faster) and
// gives the game's frames in milliseconds and in frame copies.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// One benchmark's numbers for the summary tables, taken from its iteration run.
struct Result {
    double mCpuTime = 0;  // per iteration, in the run's time unit
    std::map<std::string, double> mCounters;
};

// Prints the library's usual console table as runs arrive. It keeps the CPU time and counters of
// each iteration run that did not fail, and after the last run prints three summary tables by
// matching benchmark names.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colour escapes are used only when standard output is a terminal, so output piped to a file
    // stays plain.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows (mean, median and the like when repetitions are asked for) and
            // errored or skipped runs are left out, so a skipped case drops out of every summary.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // Results are keyed by full name, and a later run of the same name overwrites the
            // numbers. mOrder keeps the order runs arrived in, which is the order the tables list
            // them.
            Result& r = mResults[run.benchmark_name()];
            // PrintPairs divides two of these, so both cases of a pair must report in the same
            // time unit.
            r.mCpuTime = run.GetAdjustedCPUTime();
            for (const auto& [name, counter] : run.counters) r.mCounters[name] = counter.value;
            mOrder.push_back(run.benchmark_name());
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintPairs();
        PrintFrames();
        PrintThreeD();
    }

private:
    // Does not check that name starts with prefix or ends with suffix; Strip("BM_FillRect_X",
    // "BM_", "") gives "FillRect_X".
    static std::string Strip(const std::string& name, const std::string& prefix, const std::string& suffix) {
        return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    }
    static bool EndsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    void PrintPairs() const {
        bool header = false;
        for (const std::string& name : mOrder) {
            if (!EndsWith(name, "_Ours")) continue;
            // Drops the five characters of "_Ours": "BM_Blt_OpaqueFullScreen_Ours" becomes
            // "BM_Blt_OpaqueFullScreen", which is then looked up with "_Pixman" added.
            const std::string base = name.substr(0, name.size() - 5);
            auto theirs = mResults.find(base + "_Pixman");
            if (theirs == mResults.end()) continue;
            const Result& ours = mResults.at(name);
            if (!header) {
                std::printf("\n%-36s %12s %12s %8s\n", "ours beside pixman (Mpix/s)", "ours", "pixman", "ratio");
                header = true;
            }
            // The ratio is pixman's CPU time over ours: pixman at 2.0 per iteration and ours at
            // 1.0 prints 2.00x, so it is above 1 when ours is faster.
            std::printf("%-36s %12.0f %12.0f %7.2fx\n", Strip(base, "BM_", "").c_str(), Counter(ours, "Mpix/s"),
                        Counter(theirs->second, "Mpix/s"), theirs->second.mCpuTime / ours.mCpuTime);
        }
        auto copy = mResults.find("BM_FrameCopy_Memcpy");
        // The memcpy line is printed only under a pairs table: with no pixman results no header is
        // printed, and the copy line is skipped too.
        if (header && copy != mResults.end()) {
            std::printf("%-36s %12.0f\n", "frame copy (memcpy)", Counter(copy->second, "Mpix/s"));
        }
    }

    void PrintFrames() const {
        bool header = false;
        for (const std::string& name : mOrder) {
            const Result& r = mResults.at(name);
            // rfind from position 0 is a prefix test; runs without an ms/frame counter are left
            // out.
            if (name.rfind("BM_GameFrame_", 0) != 0 || !r.mCounters.count("ms/frame")) continue;
            if (!header) {
                std::printf("\n%-36s %12s %14s\n", "game frame (drawing, one core)", "ms/frame", "frame copies");
                header = true;
            }
            std::printf("%-36s %12.2f %14.1f\n", Strip(name, "BM_GameFrame_", "").c_str(), Counter(r, "ms/frame"),
                        Counter(r, "frame_copies"));
        }
    }

    // A frame drawn by the software path beside the same frame drawn by the 3D path: wall time and the
    // whole process's processor time (a software rasteriser draws on threads of its own).
    void PrintThreeD() const {
        bool header = false;
        for (const std::string& name : mOrder) {
            if (name.rfind("BM_GameFrame_", 0) != 0 || !EndsWith(name, "3D")) continue;
            // Removing the trailing "3D" finds the software run, so BM_GameFrame_Busiest3D pairs
            // with BM_GameFrame_Busiest; a 3D run with no software twin is skipped.
            auto software = mResults.find(name.substr(0, name.size() - 2));
            if (software == mResults.end()) continue;
            const Result& hardware = mResults.at(name);
            if (!header) {
                std::printf("\n%-36s %18s %18s\n", "software beside 3D (ms/frame)", "wall: sw / 3D", "process: sw / 3D");
                header = true;
            }
            std::printf("%-36s %8.2f / %7.2f %8.2f / %7.2f\n", Strip(software->first, "BM_GameFrame_", "").c_str(),
                        Counter(software->second, "wall_ms/frame"), Counter(hardware, "wall_ms/frame"),
                        Counter(software->second, "process_ms/frame"), Counter(hardware, "process_ms/frame"));
        }
    }

    // A missing counter reads as 0 instead of failing, so a cell shows 0 where a run lacks that
    // counter.
    static double Counter(const Result& r, const char* name) {
        auto it = r.mCounters.find(name);
        return it == r.mCounters.end() ? 0 : it->second;
    }

    std::map<std::string, Result> mResults;
    // Names in the order their runs were reported, one entry per recorded run.
    std::vector<std::string> mOrder;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Flags the library did not consume are reported, and the program ends with status 1 before
    // any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    // Our reporter is the display reporter: ReportRuns sees each result, and Finalize runs after
    // the last one.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
