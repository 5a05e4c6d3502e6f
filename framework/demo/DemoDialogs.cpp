#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"
#include "framework/demo/DemoTime.h"

namespace Vexa {

void Demo::JumpToTimeBeforeEnd(const std::string& text) {
    mJumpTarget = JumpTargetBeforeEnd(mRecordedTotal, ParseJumpSeconds(text), mApp->mFrameTime);
}

} // namespace Vexa
