#pragma once

#include <functional>

namespace Vexa {

// Milliseconds with sub-millisecond resolution from a steady clock (any fixed origin).
double HighResMilliseconds();

// A replaceable time source for the diagnostics that measure (tests pass their own).
using HighResTimeSource = std::function<double()>;

} // namespace Vexa
