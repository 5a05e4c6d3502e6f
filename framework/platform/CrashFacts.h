#pragma once

#include <cstdint>

namespace Vexa {

// What the fault handler captures at the moment of a fault, using only async-signal-safe work.
// It is handed as raw bytes to the report process (the same program), so it stays plain data.
struct CrashFacts {
    static constexpr uint32_t kMagic = 0x56435246;  // "VCRF"
    static constexpr int kMaxFrames = 64;
    // Register order: RAX RBX RCX RDX RSI RDI RBP RSP R8..R15 RIP EFLAGS.
    enum Reg { RAX, RBX, RCX, RDX, RSI, RDI, RBP, RSP, R8, R9, R10, R11, R12, R13, R14, R15, RIP, EFLAGS, kRegCount };
    enum Seg { CS, SS, DS, ES, FS, GS, kSegCount };

    uint32_t mMagic = kMagic;
    uint32_t mSize = sizeof(CrashFacts);
    int32_t mSignal = 0;
    int32_t mCode = 0;             // the signal's si_code
    int32_t mPid = 0;
    int32_t mThreadId = 0;
    uint64_t mFaultAddress = 0;    // the address the faulting access used (si_addr)
    uint64_t mInstruction = 0;     // where the fault happened
    uint64_t mRegs[kRegCount] = {};
    uint16_t mSegs[kSegCount] = {};
    uint32_t mFrameCount = 0;
    uint64_t mFrames[kMaxFrames] = {};  // the instruction, then return addresses
    int32_t mAppFactsFailed = 0;   // gathering the application's facts faulted or timed out
    char mUncaught[512] = {};      // an uncaught exception's type and message
    uint32_t mAppBlockSize = 0;    // bytes of the application block that follow
};

} // namespace Vexa
