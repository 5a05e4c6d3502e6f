#pragma once

// Hot pixel loops are compiled twice, once plain and once for AVX2, and the caller picks the
// version once per row. A function is marked VEXA_TARGET_AVX2 and its body written once as an
// always-inlined helper that both versions call; g++ and clang both take this form.
#if defined(__x86_64__) || defined(__i386__)
#define VEXA_AVX2_DISPATCH 1
#define VEXA_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define VEXA_AVX2_DISPATCH 0
#define VEXA_TARGET_AVX2
#endif
#define VEXA_ALWAYS_INLINE inline __attribute__((always_inline))

namespace Vexa {

// Cleared by tests to run the plain versions on a processor that has AVX2.
inline bool& Avx2Allowed() {
    static bool allowed = true;
    return allowed;
}

// Whether AVX2 code runs: the processor is asked once.
inline bool CpuHasAvx2() {
#if VEXA_AVX2_DISPATCH
    static const bool has = __builtin_cpu_supports("avx2");
    return has && Avx2Allowed();
#else
    return false;
#endif
}

} // namespace Vexa
