#include <climits>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/NativeDisplay.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

bool WidgetManager::UpdateFrame() {
    ++mUpdateCount;
    TickTree(CurrentFlags());
    return mDirty;
}

bool WidgetManager::UpdateFrameFraction(double fraction) {
    TickTreeFraction(CurrentFlags(), fraction);
    return mDirty;
}

// Only the top-level dirty flags decide what is drawn: a dirty top-level widget redraws its whole
// subtree, and overlays queued on the way are drawn after everything else, lowest priority first.
bool WidgetManager::DrawScreen() {
    TraversalFlags flags = CurrentFlags();
    flags.Apply(mAddFlags, mRemoveFlags);
    int dirtyCount = 0;
    for (Widget* child : mChildren)
        if (child->mDirty) ++dirtyCount;
    mOverlays.clear();
    mMinOverlayPriority = INT_MAX;

    Graphics g(mImage);
    mGraphics = &g;
    // The display image stays locked while the widgets draw into it.
    DDImage* displayImage = dynamic_cast<DDImage*>(mImage);
    if (displayImage) ++displayImage->mLockCount;

    bool drawn = false;
    if (dirtyCount > 0) {
        const bool is3D = mApp && mApp->mDisplay && mApp->mDisplay->Is3D();
        ForEachChild(flags, [&](Widget* child, const TraversalFlags& f) {
            if (!child->mDirty || !child->mVisible) return;
            Graphics childG(g);
            childG.SetFastStretch(!is3D);
            childG.SetLinearBlend(is3D);
            childG.Translate(child->mX, child->mY);
            child->PaintTree(f, &childG);
            child->mDirty = false;
            drawn = true;
        });
    }
    FlushOverlays(INT_MAX);

    if (displayImage) --displayImage->mLockCount;
    mGraphics = nullptr;
    mDirty = false;
    return drawn;
}

void WidgetManager::QueueOverlay(Widget* widget, int priority) {
    mOverlays.emplace_back(widget, priority);
    if (priority < mMinOverlayPriority) mMinOverlayPriority = priority;
}

void WidgetManager::FlushOverlays(int limit) {
    while (mMinOverlayPriority < limit) {
        const int current = mMinOverlayPriority;
        // By index: an overlay may queue further overlays while it draws.
        for (size_t i = 0; i < mOverlays.size(); ++i) {
            Widget* widget = mOverlays[i].first;
            if (!widget || mOverlays[i].second != current) continue;
            mOverlays[i].first = nullptr;
            Graphics overlayG = mGraphics ? Graphics(*mGraphics) : Graphics(mImage);
            overlayG.Translate(widget->AbsoluteX(), widget->AbsoluteY());
            widget->PaintOverlay(&overlayG);
        }
        mMinOverlayPriority = INT_MAX;
        for (const auto& entry : mOverlays)
            if (entry.first && entry.second < mMinOverlayPriority) mMinOverlayPriority = entry.second;
    }
    if (limit == INT_MAX) {
        mOverlays.clear();
        mMinOverlayPriority = INT_MAX;
    }
}

} // namespace Vexa
