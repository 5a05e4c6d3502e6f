#include "framework/graphics/display/SoftwareDisplay.h"

namespace Vexa {

// Every display made here is a SoftwareDisplay, owned by the caller.
NativeDisplay* CreateNativeDisplay() { return new SoftwareDisplay(); }

} // namespace Vexa
