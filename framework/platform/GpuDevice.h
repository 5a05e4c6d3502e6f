#pragma once

#include <string>

namespace Vexa {

// Whether the machine shows a graphics device that a hardware OpenGL driver could drive: a kernel
// display node (dri/card*, dri/renderD*) or an NVIDIA device (nvidia0...) under `devFolder`
// ("/dev"). Without one, OpenGL can only rasterise on the processor, and loading its driver to find
// that out costs tens of megabytes that stay mapped for the rest of the run.
bool HasGpuDevice(const std::string& devFolder = "/dev");

} // namespace Vexa
