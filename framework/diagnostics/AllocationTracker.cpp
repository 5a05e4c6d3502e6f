#include "framework/diagnostics/AllocationTracker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "framework/diagnostics/LeakReport.h"
#include "framework/platform/CodeLocation.h"
#include "framework/platform/DebugOutput.h"

namespace Vexa {
namespace {

// The tracker's own memory comes from malloc, so recording a block never allocates through
// operator new (which would record again).
template <class T>
struct MallocAllocator {
    using value_type = T;
    MallocAllocator() = default;
    template <class U>
    MallocAllocator(const MallocAllocator<U>&) {}
    T* allocate(size_t n) {
        if (void* p = std::malloc(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U>
    bool operator==(const MallocAllocator<U>&) const { return true; }
};

struct Block {
    size_t mSize;
    const void* mCaller;
};

using BlockMap = std::unordered_map<void*, Block, std::hash<void*>, std::equal_to<void*>,
                                    MallocAllocator<std::pair<void* const, Block>>>;

std::mutex gLock;
// Made on first use and never destroyed: blocks are still freed while other objects go at exit.
alignas(BlockMap) unsigned char gMapStorage[sizeof(BlockMap)];
BlockMap* gMap = nullptr;
bool gAtExitRegistered = false;
char gReportPath[4096] = {};
// Set while this thread works inside the tracker: its own allocations then pass unrecorded.
thread_local bool tInside = false;

void ReportAtExit();

BlockMap& Map() {
    if (!gMap) gMap = new (gMapStorage) BlockMap();
    return *gMap;
}

struct Inside {
    Inside() { tInside = true; }
    ~Inside() { tInside = false; }
};

// The report's lines go to stderr when debug output is on. At exit the capture hook of the debug
// output may be gone already, so the lines are written straight.
void EchoLine(const std::string& line) {
    if (IsDebugOutputEnabled()) std::fwrite(line.data(), 1, line.size(), stderr);
}

bool WriteReportLocked(const std::string& path) {
    std::vector<const void*> callers;
    std::vector<size_t> sizes;
    if (gMap) {
        for (const auto& [block, info] : *gMap) {
            callers.push_back(info.mCaller);
            sizes.push_back(info.mSize);
        }
    }
    const std::vector<CodeLocation> places = LocateCode(callers);
    std::vector<LeakRecord> leaks;
    for (size_t i = 0; i < places.size(); ++i)
        leaks.push_back({places[i].mFile.substr(0, 260), places[i].mLine, static_cast<int64_t>(sizes[i])});
    const std::string text = FormatLeakReport(leaks, LeakReportDate());
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t stop = end == std::string::npos ? text.size() : end + 1;
        EchoLine(text.substr(start, stop - start));
        start = stop;
    }
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

void ReportAtExit() {
    std::lock_guard<std::mutex> hold(gLock);
    Inside inside;
    if (gReportPath[0]) WriteReportLocked(gReportPath);
}

} // namespace

bool AllocationTrackingEnabled() {
#ifdef VEXA_TRACK_ALLOCATIONS
    return true;
#else
    return false;
#endif
}

void TrackAllocation(void* block, size_t size, const void* caller) {
    if (!block || tInside) return;
    std::lock_guard<std::mutex> hold(gLock);
    Inside inside;
    Map()[block] = Block{size, caller};
    if (!gAtExitRegistered) {
        // Registered by the first allocation, so it runs after the objects made later are gone.
        gAtExitRegistered = true;
        std::atexit(ReportAtExit);
    }
}

void ForgetAllocation(void* block) {
    if (!block || tInside) return;
    std::lock_guard<std::mutex> hold(gLock);
    if (gMap) gMap->erase(block);
}

size_t TrackedBlockCount() {
    std::lock_guard<std::mutex> hold(gLock);
    return gMap ? gMap->size() : 0;
}

size_t TrackedBytes() {
    std::lock_guard<std::mutex> hold(gLock);
    size_t total = 0;
    if (gMap)
        for (const auto& entry : *gMap) total += entry.second.mSize;
    return total;
}

bool IsTrackedAllocation(const void* block, const void** caller) {
    std::lock_guard<std::mutex> hold(gLock);
    if (!gMap) return false;
    auto it = gMap->find(const_cast<void*>(block));
    if (it == gMap->end()) return false;
    if (caller) *caller = it->second.mCaller;
    return true;
}

void SetLeakReportPath(const std::string& path) {
    std::lock_guard<std::mutex> hold(gLock);
    const size_t n = std::min(path.size(), sizeof(gReportPath) - 1);
    std::memcpy(gReportPath, path.data(), n);
    gReportPath[n] = '\0';
}

bool WriteLeakReport(const std::string& path) {
    std::lock_guard<std::mutex> hold(gLock);
    Inside inside;
    return WriteReportLocked(path);
}

} // namespace Vexa
