#pragma once

namespace Vexa {

// What a traversal of the widget tree may do to a node.
enum WidgetFlags : int {
    WIDGETFLAGS_UPDATE = 1,
    WIDGETFLAGS_MARK_DIRTY = 2,  // mark dirty on every update
    WIDGETFLAGS_DRAW = 4,
    WIDGETFLAGS_CLIP = 8,
    WIDGETFLAGS_ALLOW_MOUSE = 16,
    WIDGETFLAGS_ALLOW_FOCUS = 32,
};

// The two flag sets a traversal carries: the below set applies to widgets under the base modal
// widget, the above set from it upwards.
struct TraversalFlags {
    int mAbove = 0;
    int mBelow = 0;
    bool mUseBelow = false;

    int Active() const { return mUseBelow ? mBelow : mAbove; }
    bool Has(int flag) const { return (Active() & flag) != 0; }
    void Apply(int add, int remove) {
        mAbove = (mAbove | add) & ~remove;
        mBelow = (mBelow | add) & ~remove;
    }
};

} // namespace Vexa
