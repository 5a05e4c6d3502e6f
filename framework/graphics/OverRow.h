#pragma once

#include <cstdint>

namespace Vexa {

// A row of source pixels over a row of destination pixels by the over rule (BlendOver; source
// pixels with alpha 0 leave the destination alone), eight at a time with AVX2. Only to be called
// where CpuHasAvx2().
void OverRowAvx2(uint32_t* d, const uint32_t* s, int n);

} // namespace Vexa
