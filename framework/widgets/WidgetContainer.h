#pragma once

#include <functional>
#include <list>
#include <vector>

#include "framework/graphics/Rect.h"
#include "framework/widgets/TraversalFlags.h"

namespace Vexa {

class Graphics;
class Widget;
class WidgetManager;

// A node of the widget tree: a rectangle with children. Children are kept back to front (the
// last one is drawn last and hit first) and are not owned. Traversals walk the children through
// cursors that removal moves on, so a child may be removed while its siblings are being visited.
class WidgetContainer {
public:
    WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    virtual ~WidgetContainer();

    virtual Rect GetBounds();
    // Rectangles intersect; touching edges do not count.
    virtual bool Overlaps(WidgetContainer* other);
    virtual void InvalidateChild(Widget* child);
    virtual void Invalidate();
    virtual void InvalidateChildFull(Widget* child);
    virtual void InvalidateFull();
    virtual void OnAttach(WidgetManager* manager);
    virtual void OnDetach(WidgetManager* manager);
    virtual void Tick();
    virtual void TickTree(TraversalFlags flags);
    virtual void TickFraction(double /*fraction*/) {}
    virtual void TickTreeFraction(TraversalFlags flags, double fraction);
    virtual void Paint(Graphics* /*g*/) {}
    virtual void PaintTree(TraversalFlags flags, Graphics* g);

    // Appends the widget on top of the others; ignored when it already is a child.
    void AddChild(Widget* widget);
    // Takes the widget out of the tree; ignored when it is not a child.
    void RemoveChild(Widget* widget);
    // Moves the widget to directly above `other` (to the top when `other` is not a child).
    void PlaceAbove(Widget* widget, Widget* other);
    bool HasChild(const Widget* widget) const;
    // The node's top left corner in screen coordinates.
    int AbsoluteX() const;
    int AbsoluteY() const;
    // Marks this node and its whole subtree dirty.
    void MarkTreeDirty();

    std::list<Widget*> mChildren;
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    // One cursor per traversal of the children in progress (traversals may nest, say when a
    // widget's update runs a modal loop); removing or moving a child moves every cursor on it.
    struct ChildCursor {
        std::list<Widget*>::iterator mAt;
        bool mListChanged = false;
    };
    std::vector<ChildCursor*> mCursors;
    int mLastUpdateCount = 0;
    int mUpdateCounter = 0;
    bool mDirty = false;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mHasAlpha = false;
    int mAddFlags = 0;
    int mRemoveFlags = 0;
    int mPriority = 0;
    bool mClips = true;

protected:
    // Calls visit for every child through the iteration cursor, switching to the above set when
    // it reaches the base modal widget. visit gets the child and the flags for it.
    void ForEachChild(TraversalFlags flags, const std::function<void(Widget*, const TraversalFlags&)>& visit);
    // Moves every cursor standing on the child to the one after it.
    void StepCursorsPast(std::list<Widget*>::iterator child);
};

} // namespace Vexa
