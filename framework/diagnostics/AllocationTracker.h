#pragma once

#include <cstddef>
#include <string>

namespace Vexa {

// The allocation tracker of builds configured with ZOMLIX_TRACK_ALLOCATIONS: every block from
// operator new is recorded with the address of the code that asked for it, and the blocks still
// recorded at exit are written to the leak report, their callers resolved to file and line then.
// In other builds recording does nothing and the report lists nothing.

// Whether this build records allocations.
bool AllocationTrackingEnabled();

// Record and forget one block (thread-safe; the operator new and delete of tracked builds call them).
void TrackAllocation(void* block, size_t size, const void* caller);
void ForgetAllocation(void* block);

// How many blocks are recorded, and the bytes they hold.
size_t TrackedBlockCount();
size_t TrackedBytes();
// Whether the block is recorded, and the caller recorded with it.
bool IsTrackedAllocation(const void* block, const void** caller = nullptr);

// Where the report goes when the process exits ("mem_leaks.txt" in the state folder); without a
// path no report is written at exit.
void SetLeakReportPath(const std::string& path);
// Writes the report of every recorded block now, each line also to the debug output. True when
// the file was written.
bool WriteLeakReport(const std::string& path);

} // namespace Vexa
