/*
 * Builds a short text for a fatal signal from its number and si_code. The signal name comes from a
 * switch over six signals. The detail comes from codes at or below zero, which name the sender, or
 * from a lookup table of fault codes.
 */
#include "framework/platform/SignalNames.h"

#include <signal.h>

namespace Vexa {
namespace {

struct CodeName {
    int mSignal;
    int mCode;
    const char* mText;
};

// The si_code numbers repeat across signals, so each entry is matched on the signal and the code
// together.
constexpr CodeName kCodes[] = {
    {SIGSEGV, SEGV_MAPERR, "address not mapped"},
    {SIGSEGV, SEGV_ACCERR, "invalid permissions"},
    {SIGBUS, BUS_ADRALN, "invalid address alignment"},
    {SIGBUS, BUS_ADRERR, "nonexistent physical address"},
    {SIGBUS, BUS_OBJERR, "object-specific hardware error"},
    {SIGFPE, FPE_INTDIV, "integer divide by zero"},
    {SIGFPE, FPE_INTOVF, "integer overflow"},
    {SIGFPE, FPE_FLTDIV, "floating-point divide by zero"},
    {SIGFPE, FPE_FLTOVF, "floating-point overflow"},
    {SIGFPE, FPE_FLTUND, "floating-point underflow"},
    {SIGFPE, FPE_FLTRES, "floating-point inexact result"},
    {SIGFPE, FPE_FLTINV, "invalid floating-point operation"},
    {SIGFPE, FPE_FLTSUB, "subscript out of range"},
    {SIGILL, ILL_ILLOPC, "illegal opcode"},
    {SIGILL, ILL_ILLOPN, "illegal operand"},
    {SIGILL, ILL_ILLADR, "illegal addressing mode"},
    {SIGILL, ILL_ILLTRP, "illegal trap"},
    {SIGILL, ILL_PRVOPC, "privileged opcode"},
    {SIGILL, ILL_PRVREG, "privileged register"},
    {SIGILL, ILL_COPROC, "coprocessor error"},
    {SIGILL, ILL_BADSTK, "internal stack error"},
    {SIGTRAP, TRAP_BRKPT, "breakpoint"},
    {SIGTRAP, TRAP_TRACE, "trace trap"},
};

// Any other signal gives nullptr, and DescribeSignal then returns an empty string.
const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return nullptr;
    }
}

} // namespace

std::string DescribeSignal(int signal, int code) {
    const char* name = SignalName(signal);
    if (!name) return std::string();
    std::string text = name;
    // Codes at or below zero say who sent the signal rather than what the processor found.
    if (code == SI_USER) return text + " (sent by kill)";
    // SI_TKILL is a signal a thread sent to itself. On SIGABRT it reads "(abort)" and on any other
    // signal "(raised)".
    if (code == SI_TKILL) return text + (signal == SIGABRT ? " (abort)" : " (raised)");
    if (code <= 0) return text + " (sent by a process)";
    // For example, SIGFPE with FPE_INTDIV gives "SIGFPE (integer divide by zero)".
    for (const CodeName& c : kCodes)
        if (c.mSignal == signal && c.mCode == code) return text + " (" + c.mText + ")";
    // A positive code not in the table gives the bare name.
    return text;
}

} // namespace Vexa
