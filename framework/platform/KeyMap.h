#pragma once

namespace Vexa {

// Windows virtual-key numbers for an SDL keycode (0 when it has none).
int VirtualKeyFromSdl(int sdlKeycode);

} // namespace Vexa
