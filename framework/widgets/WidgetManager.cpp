/*
 * Implements the root of the widget tree: screen size, the flag sets traversals start from, dirty
 * propagation among the top-level widgets, hit testing, focus and the modal stack. CurrentFlags
 * builds an above set and a below set; FindInChildren and traversals hand the below set to the
 * children under the base modal widget, which SetBaseModal and the modal stack choose.
 * Invalidation only marks the top-level widgets dirty, for DrawScreen to redraw. DetachWidget and
 * ForgetWidget clear each stored pointer to a widget, so later events, PopModal and overlay
 * flushing no longer reach it.
 */
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <iterator>

#include "framework/widgets/Widget.h"

namespace Vexa {

WidgetManager::WidgetManager(VexaAppBase* app) : mApp(app) { mWidgetManager = this; }

WidgetManager::~WidgetManager() {
    // Children are not owned: they are only unlinked, with the parent cleared before OnDetach
    // runs, and never deleted here.
    for (Widget* child : mChildren) {
        child->mParent = nullptr;
        child->OnDetach(this);
    }
    mChildren.clear();
}

void WidgetManager::SetScreenSize(int width, int height) {
    mWidth = width;
    mHeight = height;
    MarkTreeDirty();
}

TraversalFlags WidgetManager::CurrentFlags() const {
    int base = mDefaultFlags;
    // Without application focus the lost-focus bits adjust the defaults; add comes before remove,
    // so a bit in both ends up cleared.
    if (!mHasFocus) base = (base | mLostFocusAdd) & ~mLostFocusRemove;
    TraversalFlags flags;
    flags.mAbove = base;
    // The below set is derived from the same base with the same add-then-remove order.
    flags.mBelow = (base | mBelowModalAdd) & ~mBelowModalRemove;
    flags.mUseBelow = mBaseModalWidget != nullptr;
    return flags;
}

void WidgetManager::InvalidateEverything() { MarkTreeDirty(); }

// At the top level a widget is drawn over whatever lies below it, so marking one dirty must also
// redraw the overlapping widgets above it; a widget with alpha also shows what lies below.
void WidgetManager::InvalidateChild(Widget* child) {
    // An already dirty widget stops here, which also ends the recursion when widgets above overlap
    // each other.
    if (child->mDirty) return;
    Invalidate();
    child->mDirty = true;
    // Anything under a widget with alpha shows through it, so the full form redraws from below.
    if (child->mHasAlpha) {
        InvalidateChildFull(child);
        return;
    }
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    // A widget that is not a top-level child is marked dirty but nothing above it is searched.
    if (it == mChildren.end()) return;
    for (++it; it != mChildren.end(); ++it) {
        Widget* above = *it;
        if (above->mVisible && above->Overlaps(child)) InvalidateChild(above);
    }
}

// The child's whole area must be redrawn, including what shows through it: walk down to the first
// opaque widget that covers it completely, then redraw everything overlapping from there upwards.
void WidgetManager::InvalidateChildFull(Widget* child) {
    // The child itself is marked before the walks, so when the upward pass reaches it
    // InvalidateChild returns at once.
    InvalidateFull();
    child->mDirty = true;
    auto pos = std::find(mChildren.begin(), mChildren.end(), child);
    if (pos == mChildren.end()) return;
    const Rect r = child->GetBounds();
    auto start = mChildren.begin();
    for (auto it = pos; it != mChildren.begin();) {
        --it;
        Widget* below = *it;
        if (!below->mVisible) continue;
        const bool opaque = !below->mHasTransparencies && !below->mHasAlpha;
        // Covering is judged by the two corners: bounds 10, 20, 30, 40 test the points 10, 20 and
        // 39, 59.
        const bool covers = below->ContainsPoint(r.mX, r.mY) &&
                            below->ContainsPoint(r.mX + r.mWidth - 1, r.mY + r.mHeight - 1);
        if (opaque && covers) {
            below->mDirty = true;
            // Drawing starts at this widget; nothing below it needs redrawing. When none covers,
            // start stays at the bottom child and the upward pass covers everything overlapping.
            start = it;
            break;
        }
        // Transparent or partly covering widgets passed on the way down are redrawn as well.
        if (below->Overlaps(child)) InvalidateChild(below);
    }
    for (auto it = start; it != mChildren.end(); ++it) {
        Widget* w = *it;
        if (w->mVisible && w->Overlaps(child)) InvalidateChild(w);
    }
}

bool WidgetManager::FindInChildren(WidgetContainer* container, int x, int y, TraversalFlags flags, Widget*& found,
                                   int& localX, int& localY) {
    // Walking from the top down, children at or above the base modal widget use the above set.
    Widget* modal = mBaseModalWidget;
    // Only a direct child can be the base modal widget here; in a nested container the choice made
    // by the parent carries down unchanged in flags.
    const bool modalHere = modal && container->HasChild(modal);
    bool aboveModal = modalHere;
    for (auto it = container->mChildren.rbegin(); it != container->mChildren.rend(); ++it) {
        Widget* child = *it;
        TraversalFlags f = flags;
        // The flag set is chosen before aboveModal changes, so the base modal widget itself still
        // gets the above set and only the ones after it in this top-down walk get the below set.
        if (modalHere) f.mUseBelow = !aboveModal;
        if (child == modal) aboveModal = false;
        // The child's own bits go into the set its children inherit in the recursive search.
        f.Apply(child->mAddFlags, child->mRemoveFlags);
        if (!child->mVisible || !f.Has(WIDGETFLAGS_ALLOW_MOUSE)) continue;
        // Children are searched before their parent, in the child's coordinates.
        if (!child->mChildren.empty() &&
            FindInChildren(child, x - child->mX, y - child->mY, f, found, localX, localY))
            return true;
        const Rect inset = child->GetInsetBounds();
        if (child->mBlocksMouse && inset.Contains(x, y)) {
            const int lx = x - child->mX;
            const int ly = y - child->mY;
            // A hit on a see-through pixel still ends the search with found untouched, so the
            // widgets below never get the point and FindWidgetAt returns null.
            if (child->IsPointOpaque(lx, ly)) {
                found = child;
                localX = lx;
                localY = ly;
            }
            return true;
        }
    }
    return false;
}

Widget* WidgetManager::FindWidgetAt(int x, int y, int& localX, int& localY) {
    Widget* found = nullptr;
    int lx = 0, ly = 0;
    FindInChildren(this, x, y, CurrentFlags(), found, lx, ly);
    // A disabled widget yields null rather than the widget beneath it.
    if (found && found->mDisabled) found = nullptr;
    localX = found ? lx : 0;
    localY = found ? ly : 0;
    return found;
}

Widget* WidgetManager::FindWidgetAt(int x, int y) {
    int lx = 0, ly = 0;
    return FindWidgetAt(x, y, lx, ly);
}

void WidgetManager::SetFocusWidget(Widget* widget) {
    if (widget == mFocusWidget) return;
    Widget* old = mFocusWidget;
    // Focus is cleared before FocusLost runs, so its handler sees no focus widget.
    mFocusWidget = nullptr;
    if (old) old->FocusLost();
    // A widget of another manager, or null, leaves the focus empty.
    if (widget && widget->mWidgetManager == this) {
        mFocusWidget = widget;
        // Without application focus FocusGained is held back; HandleFocusGained sends it later.
        if (mHasFocus) widget->FocusGained();
    }
}

void WidgetManager::LeaveOverWidget() {
    Widget* over = mOverWidget;
    if (!over) return;
    // Cleared before PointerLeave, so a nested call from the handler returns at once.
    mOverWidget = nullptr;
    over->mIsOver = false;
    over->PointerLeave();
    if (over->mShowsHandCursor) over->ShowHandCursor(false);
}

void WidgetManager::DetachWidget(Widget* widget) {
    if (!widget) return;
    if (widget == mOverWidget) LeaveOverWidget();
    // ReleaseHolder sends the widget its pending button releases before it goes.
    if (widget == mLastDownWidget) ReleaseHolder();
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->FocusLost();
    }
    if (widget == mBaseModalWidget) mBaseModalWidget = nullptr;
    // These two are kept by pointer as well: leaving them would point at a widget that may be
    // deleted next.
    if (widget == mPopupWidget) mPopupWidget = nullptr;
    if (widget == mCtrlTabReceiver) mCtrlTabReceiver = nullptr;
    for (auto& overlay : mOverlays)
        if (overlay.first == widget) overlay.first = nullptr;
}

void WidgetManager::ForgetWidget(Widget* widget) {
    DetachWidget(widget);
    // Clearing these keeps PopModal from restoring focus or the base modal state to the widget.
    for (ModalRecord& record : mModalStack) {
        if (record.mPrevFocus == widget) record.mPrevFocus = nullptr;
        if (record.mPrevBaseModal == widget) record.mPrevBaseModal = nullptr;
    }
}

bool WidgetManager::IsBelowModal(Widget* widget) {
    if (!mBaseModalWidget || !widget) return false;
    // Depth-first, in child order: whichever of the two comes first.
    std::vector<WidgetContainer*> stack{this};
    while (!stack.empty()) {
        WidgetContainer* node = stack.back();
        stack.pop_back();
        if (node == mBaseModalWidget) return false;
        if (node == widget) return true;
        // Children are pushed in reverse so the first child, the bottom one, is popped first.
        // Example: children A, M, B with M the base modal widget and A holding a1: the walk visits
        // the root, A, a1, then M, so a1 is below and B is not. A widget outside the tree, or
        // inside M's subtree, gives false.
        for (auto it = node->mChildren.rbegin(); it != node->mChildren.rend(); ++it) stack.push_back(*it);
    }
    return false;
}

void WidgetManager::SetBaseModal(Widget* widget, int belowAdd, int belowRemove) {
    mBaseModalWidget = widget;
    mBelowModalAdd = belowAdd;
    mBelowModalRemove = belowRemove;
    // Hover and the holder are only dropped when the below set loses the mouse; focus likewise
    // only when it loses focus.
    if (belowRemove & WIDGETFLAGS_ALLOW_MOUSE) {
        if (mOverWidget && IsBelowModal(mOverWidget)) LeaveOverWidget();
        if (mLastDownWidget && IsBelowModal(mLastDownWidget)) ReleaseHolder();
    }
    if ((belowRemove & WIDGETFLAGS_ALLOW_FOCUS) && mFocusWidget && IsBelowModal(mFocusWidget)) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->FocusLost();
    }
}

void WidgetManager::PushModal(Widget* widget) {
    // By default the widgets below get neither mouse nor focus.
    PushModal(widget, 0, WIDGETFLAGS_ALLOW_MOUSE | WIDGETFLAGS_ALLOW_FOCUS);
}

void WidgetManager::PushModal(Widget* widget, int belowAdd, int belowRemove) {
    // The record saves the current modal state before SetBaseModal overwrites it.
    mModalStack.push_back({widget, mBaseModalWidget, mFocusWidget, mBelowModalAdd, mBelowModalRemove});
    SetBaseModal(widget, belowAdd, belowRemove);
}

bool WidgetManager::PopModal(Widget* widget) {
    if (mModalStack.empty()) return false;
    // A widget that is not on top leaves the stack unchanged.
    if (mModalStack.back().mWidget != widget) return true;
    // A record whose base modal widget has gone since restores nothing: pop the next one too.
    do {
        ModalRecord record = mModalStack.back();
        mModalStack.pop_back();
        SetBaseModal(record.mPrevBaseModal, record.mPrevBelowAdd, record.mPrevBelowRemove);
        // Focus returns only when nothing holds it now; SetBaseModal may just have cleared it.
        if (!mFocusWidget && record.mPrevFocus) SetFocusWidget(record.mPrevFocus);
    } while (!mBaseModalWidget && !mModalStack.empty());
    return true;
}

} // namespace Vexa
