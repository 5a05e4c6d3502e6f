#pragma once

#include <cstdint>

#include "framework/graphics/Color.h"

namespace Vexa {

// Source pixels modulated by a colour (channels 0..255) over a row of opaque pixels, eight at a time
// with AVX2: each pixel gets exactly what BlendModulatedOntoOpaque gives it. Only to be called where
// CpuHasAvx2().
void ModulatedOntoOpaqueRowAvx2(uint32_t* d, const uint32_t* s, int n, const Color& c);

} // namespace Vexa
