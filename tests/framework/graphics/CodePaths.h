#pragma once

#include "framework/graphics/CpuDispatch.h"

namespace Vexa::Test {

// Runs the body once with the AVX2 code (where the processor has it) and once with the plain code;
// the body gets the name of the path for its messages.
template <class Body>
void WithEachCodePath(const Body& body) {
    for (bool vector : {true, false}) {
        Avx2Allowed() = vector;
        body(vector ? "vector" : "plain");
    }
    Avx2Allowed() = true;
}

} // namespace Vexa::Test
