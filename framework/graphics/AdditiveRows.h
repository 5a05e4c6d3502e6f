#pragma once

#include <cstdint>

#include "framework/graphics/Blend.h"

namespace Vexa {

// Rows under the additive rules, eight pixels at a time with AVX2: each pixel gets exactly what
// AddPixel / AddPixelColored give it. Only to be called where CpuHasAvx2().
void AddRowAvx2(uint32_t* d, const uint32_t* s, int n);
void AddAlphaRowAvx2(uint32_t* d, const uint32_t* s, int n);
void AddColoredRowAvx2(uint32_t* d, const uint32_t* s, int n, const AddColor& k);

} // namespace Vexa
