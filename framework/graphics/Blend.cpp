/*
 * Fills, once on the first call, the table that BlendOverFast and BlendModulatedFast look up.
 */
#include "framework/graphics/Blend.h"

namespace Vexa {

const OverTable& GetOverTable() {
    static const OverTable table = [] {
        OverTable t{};
        // Row 0 stays zero, since over destination alpha 0 it would divide by zero.
        for (uint32_t sa = 1; sa < 256; ++sa)
            for (uint32_t da = 0; da < 256; ++da) {
                uint32_t na = da + (255 - da) * sa / 255;
                t.mNewAlpha[sa][da] = uint8_t(na);
                t.mWeight[sa][da] = uint8_t(sa * 255 / na);
            }
        return t;
    }();
    return table;
}

} // namespace Vexa
