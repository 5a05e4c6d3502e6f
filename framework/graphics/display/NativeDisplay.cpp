/*
 * Gives readable names to display result codes and 3D verdicts.
 */
#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

const char* DisplayResultName(int result) {
    switch (result) {
    case RESULT_OK: return "RESULT_OK";
    case RESULT_FAIL: return "RESULT_FAIL";
    case RESULT_DD_CREATE_FAIL: return "RESULT_DD_CREATE_FAIL";
    case RESULT_SURFACE_FAIL: return "RESULT_SURFACE_FAIL";
    case RESULT_EXCLUSIVE_FAIL: return "RESULT_EXCLUSIVE_FAIL";
    case RESULT_DISPCHANGE_FAIL: return "RESULT_DISPCHANGE_FAIL";
    case RESULT_INVALID_COLORDEPTH: return "RESULT_INVALID_COLORDEPTH";
    // Any code outside 0 to 6, RESULT_UNKNOWN included, falls here.
    default: return "RESULT_UNKNOWN";
    }
}

const char* ThreeDVerdictName(ThreeDVerdict verdict) {
    switch (verdict) {
    case ThreeDVerdict::kRecommended: return "Recommended";
    case ThreeDVerdict::kSupported: return "Supported";
    // kUnsupported and any value outside the enum read "Unsupported".
    default: return "Unsupported";
    }
}

} // namespace Vexa
