#pragma once

#include <functional>
#include <thread>

namespace Vexa {

// Starts a thread of the program. Every thread we start goes through here: its body runs with an
// alternate signal stack of its own, so a fault on it (a stack overflow too) reaches the crash report.
std::thread StartThread(std::function<void()> body);

} // namespace Vexa
