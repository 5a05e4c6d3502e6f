/*
 * Reads the steady clock and returns its time since that clock's own epoch as fractional
 * milliseconds.
 */
#include "framework/diagnostics/HighResClock.h"

#include <chrono>

namespace Vexa {

double HighResMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace Vexa
