#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

// Until the software screen lands, the application runs with the empty display.
NativeDisplay* CreateNativeDisplay() { return new NativeDisplay(); }

} // namespace Vexa
