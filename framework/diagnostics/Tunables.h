#pragma once

// Tunable literals: write M(0.35) (or M1(...) .. M9(...) when one line holds several) in a source
// file, and Alt+R in a running development build re-reads the values from the edited file, so a
// number can be tuned without rebuilding. Release builds compile every mark to its literal.
// Marks belong in .cpp files: each file that includes this header registers itself at start-up.

#if !defined(NDEBUG) && !defined(VEXA_NO_TUNABLES)

#include "framework/diagnostics/TunableRegistry.h"

namespace {
// This source file's table of re-read values, registered before main runs.
inline ::Vexa::TunableFile& VexaTunablesOfThisFile() {
    static ::Vexa::TunableFile& file = ::Vexa::GetTunableRegistry().Register(__BASE_FILE__);
    return file;
}
[[maybe_unused]] const bool kVexaTunablesRegistered = (VexaTunablesOfThisFile(), true);
} // namespace

#define VEXA_TUNABLE_MARK(number, literal) (VexaTunablesOfThisFile().Value((number), __LINE__, (literal)))

#else

#define VEXA_TUNABLE_MARK(number, literal) (literal)

#endif

#define M(v) VEXA_TUNABLE_MARK(0, v)
#define M1(v) VEXA_TUNABLE_MARK(1, v)
#define M2(v) VEXA_TUNABLE_MARK(2, v)
#define M3(v) VEXA_TUNABLE_MARK(3, v)
#define M4(v) VEXA_TUNABLE_MARK(4, v)
#define M5(v) VEXA_TUNABLE_MARK(5, v)
#define M6(v) VEXA_TUNABLE_MARK(6, v)
#define M7(v) VEXA_TUNABLE_MARK(7, v)
#define M8(v) VEXA_TUNABLE_MARK(8, v)
#define M9(v) VEXA_TUNABLE_MARK(9, v)
