/*
 * Implements the node side of the widget tree: a list of child pointers, dirty marking that climbs
 * toward the top, attachment to a manager, and recursive tick and paint traversals. Traversals go
 * through ForEachChild, which registers a cursor on mCursors. RemoveChild and PlaceAbove, even
 * when called inside a visit, then step any cursor off the child they unlink. Each traversal
 * applies the node's own add and remove flags to the inherited TraversalFlags before acting and
 * passing them down. From the manager's base modal widget onward, the above set is used.
 */
#include "framework/widgets/WidgetContainer.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

WidgetContainer::~WidgetContainer() {
    // Children outlive the container; clearing their parent pointers stops their destructors from
    // calling back into it.
    for (Widget* child : mChildren) child->mParent = nullptr;
}

Rect WidgetContainer::GetBounds() { return Rect(mX, mY, mWidth, mHeight); }

bool WidgetContainer::Overlaps(WidgetContainer* other) {
    const Rect a = GetBounds();
    const Rect b = other->GetBounds();
    // Strict comparisons, so rectangles that only share an edge do not overlap.
    return a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight && b.mY < a.mY + a.mHeight;
}

void WidgetContainer::Invalidate() {
    // Any node with a parent is treated as a Widget.
    if (mParent) mParent->InvalidateChild(static_cast<Widget*>(this));
    else mDirty = true;
}

void WidgetContainer::InvalidateFull() {
    if (mParent) mParent->InvalidateChildFull(static_cast<Widget*>(this));
    else mDirty = true;
}

// Below the top level a node's own redraw covers its children, so marking stops at the first
// node that has a parent; the manager spreads the mark between overlapping top-level widgets.
void WidgetContainer::InvalidateChild(Widget* child) {
    // A child already dirty has already been reported, so the climb stops here.
    if (child->mDirty) return;
    Invalidate();
    child->mDirty = true;
}

void WidgetContainer::InvalidateChildFull(Widget* child) {
    // The full form ignores the child's flag and always climbs.
    InvalidateFull();
    child->mDirty = true;
}

void WidgetContainer::OnAttach(WidgetManager* manager) {
    mWidgetManager = manager;
    for (Widget* child : mChildren) child->OnAttach(manager);
}

void WidgetContainer::OnDetach(WidgetManager* manager) {
    for (Widget* child : mChildren) {
        // Each child is forgotten by the manager before its own subtree detaches.
        manager->ForgetWidget(child);
        child->OnDetach(manager);
    }
    mWidgetManager = nullptr;
}

void WidgetContainer::Tick() { ++mUpdateCounter; }

void WidgetContainer::ForEachChild(TraversalFlags flags,
                                   const std::function<void(Widget*, const TraversalFlags&)>& visit) {
    // The modal widget is read once for the whole pass.
    Widget* modal = mWidgetManager ? mWidgetManager->mBaseModalWidget : nullptr;
    ChildCursor cursor{mChildren.begin(), false};
    // The cursor lives on the stack and is registered only for the length of this pass, so nested
    // passes over the same container each get one.
    mCursors.push_back(&cursor);
    while (cursor.mAt != mChildren.end()) {
        Widget* child = *cursor.mAt;
        // Reset on each step, so only a removal during this visit counts.
        cursor.mListChanged = false;
        // From the modal widget onward, it and its later siblings get the above set.
        if (child == modal) flags.mUseBelow = false;
        visit(child, flags);
        // A removal of the current child has already moved the cursor on.
        if (!cursor.mListChanged) ++cursor.mAt;
    }
    mCursors.pop_back();
}

void WidgetContainer::StepCursorsPast(std::list<Widget*>::iterator child) {
    for (ChildCursor* cursor : mCursors) {
        if (cursor->mAt != child) continue;
        // Every registered cursor at the unlinked child moves on, including those of outer passes.
        cursor->mAt = std::next(child);
        cursor->mListChanged = true;
    }
}

void WidgetContainer::TickTree(TraversalFlags flags) {
    // The flags are a copy, so a node's changes reach only its own subtree.
    flags.Apply(mAddFlags, mRemoveFlags);
    if (flags.Has(WIDGETFLAGS_MARK_DIRTY)) Invalidate();
    // mLastUpdateCount limits Tick to once per manager update count, even if the tree is walked
    // twice.
    if (mWidgetManager && flags.Has(WIDGETFLAGS_UPDATE) && mLastUpdateCount != mWidgetManager->mUpdateCount) {
        mLastUpdateCount = mWidgetManager->mUpdateCount;
        Tick();
    }
    ForEachChild(flags, [](Widget* child, const TraversalFlags& f) { child->TickTree(f); });
}

void WidgetContainer::TickTreeFraction(TraversalFlags flags, double fraction) {
    flags.Apply(mAddFlags, mRemoveFlags);
    if (flags.Has(WIDGETFLAGS_MARK_DIRTY)) Invalidate();
    // The fractional tick has no such once-per-update guard.
    if (mWidgetManager && flags.Has(WIDGETFLAGS_UPDATE)) TickFraction(fraction);
    ForEachChild(flags, [fraction](Widget* child, const TraversalFlags& f) { child->TickTreeFraction(f, fraction); });
}

void WidgetContainer::PaintTree(TraversalFlags flags, Graphics* g) {
    // Before painting, the manager flushes overlays when its lowest pending overlay priority is
    // below this node's.
    if (mWidgetManager && mWidgetManager->mMinOverlayPriority < mPriority) mWidgetManager->FlushOverlays(mPriority);
    flags.Apply(mAddFlags, mRemoveFlags);
    // Clips in local coordinates, since the parent has already translated g to this node's origin.
    if (mClips && flags.Has(WIDGETFLAGS_CLIP)) g->ClipRect(0, 0, mWidth, mHeight);
    if (mChildren.empty()) {
        if (flags.Has(WIDGETFLAGS_DRAW)) Paint(g);
        return;
    }
    if (flags.Has(WIDGETFLAGS_DRAW)) {
        // The push and pop keep Paint's state changes from reaching the children.
        g->PushState();
        Paint(g);
        g->PopState();
    }
    ForEachChild(flags, [g](Widget* child, const TraversalFlags& f) {
        if (!child->mVisible) return;
        // Each child paints on its own copy of the context, translated so its origin is 0, 0.
        Graphics childG(*g);
        childG.Translate(child->mX, child->mY);
        child->PaintTree(f, &childG);
        // Cleared only after the whole subtree has painted; hidden children keep their dirty flag.
        child->mDirty = false;
    });
}

void WidgetContainer::AddChild(Widget* widget) {
    // Null widgets and existing children are ignored, so the list never holds duplicates.
    if (!widget || HasChild(widget)) return;
    // An element of two child lists would corrupt both: leave the old parent first.
    if (widget->mParent) widget->mParent->RemoveChild(widget);
    mChildren.push_back(widget);
    widget->mParent = this;
    widget->mWidgetManager = mWidgetManager;
    if (mWidgetManager) {
        widget->OnAttach(mWidgetManager);
        // Full invalidation makes the new widget's area repaint.
        widget->InvalidateFull();
        mWidgetManager->RecheckPointer();
    }
    Invalidate();
}

void WidgetContainer::RemoveChild(Widget* widget) {
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end()) return;
    if (WidgetManager* manager = mWidgetManager) {
        manager->ForgetWidget(widget);
        widget->OnDetach(manager);
        // Runs while the widget still has its parent, so the parent repaints the area it leaves.
        InvalidateChildFull(widget);
    }
    widget->mWidgetManager = nullptr;
    widget->mParent = nullptr;
    // Cursors are stepped before the erase, so no traversal keeps an erased iterator.
    StepCursorsPast(it);
    mChildren.erase(it);
}

void WidgetContainer::PlaceAbove(Widget* widget, Widget* other) {
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end() || widget == other) return;
    // The splice keeps the iterator valid, but a cursor on it would follow the widget to its new
    // place and skip or repeat siblings.
    StepCursorsPast(it);
    auto target = std::find(mChildren.begin(), mChildren.end(), other);
    // An unknown other sends the widget to the list end, where it is visited and painted last.
    auto where = target == mChildren.end() ? mChildren.end() : std::next(target);
    mChildren.splice(where, mChildren, it);
    widget->OnReordered();
    widget->InvalidateFull();
}

bool WidgetContainer::HasChild(const Widget* widget) const {
    return std::find(mChildren.begin(), mChildren.end(), widget) != mChildren.end();
}

int WidgetContainer::AbsoluteX() const {
    int x = 0;
    // Sums offsets up to, but not including, the manager, and stops at a detached root.
    for (const WidgetContainer* n = this; n && n != mWidgetManager; n = n->mParent) x += n->mX;
    return x;
}

int WidgetContainer::AbsoluteY() const {
    int y = 0;
    for (const WidgetContainer* n = this; n && n != mWidgetManager; n = n->mParent) y += n->mY;
    return y;
}

void WidgetContainer::MarkTreeDirty() {
    // Marks the whole subtree down, unlike Invalidate, which climbs up.
    mDirty = true;
    for (Widget* child : mChildren) child->MarkTreeDirty();
}

} // namespace Vexa
