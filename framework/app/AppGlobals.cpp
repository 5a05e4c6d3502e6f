#include "framework/app/VexaAppBase.h"

namespace Vexa {

VexaAppBase* gVexaApp = nullptr;

} // namespace Vexa
