#pragma once

namespace Vexa {

// Whether Ctrl is physically held right now (asks the X server; false without a display).
bool IsCtrlKeyHeldNow();

} // namespace Vexa
