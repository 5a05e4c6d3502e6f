#pragma once

#include <string>

namespace Vexa {

// "SIGSEGV (address not mapped)" for a signal and its si_code; "" for a signal not in the table.
std::string DescribeSignal(int signal, int code);

} // namespace Vexa
