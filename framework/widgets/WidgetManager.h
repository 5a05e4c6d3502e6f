#pragma once

#include <climits>
#include <utility>
#include <vector>

#include "framework/widgets/WidgetContainer.h"

namespace Vexa {

class VexaAppBase;
class Graphics;
class Image;
class Widget;

// The root of the widget tree. It ticks and draws the tree, and routes input: pointer events to
// the widget under the mouse or the one holding the buttons, keys to the focus widget. A stack of
// modal widgets restricts mouse and focus to the widgets from the base modal widget upwards.
class WidgetManager : public WidgetContainer {
public:
    explicit WidgetManager(VexaAppBase* app);
    ~WidgetManager() override;

    void InvalidateChild(Widget* child) override;
    void InvalidateChildFull(Widget* child) override;

    void InvalidateEverything();
    // The widget under a screen point with the point in its coordinates; null for none or disabled.
    Widget* FindWidgetAt(int x, int y, int& localX, int& localY);
    Widget* FindWidgetAt(int x, int y);
    void SetFocusWidget(Widget* widget);
    void SetPopupWidget(Widget* widget) { mPopupWidget = widget; }
    void SetCtrlTabReceiver(Widget* widget) { mCtrlTabReceiver = widget; }

    // Modal stack. The one-argument form takes mouse and focus from the widgets below.
    void PushModal(Widget* widget);
    void PushModal(Widget* widget, int belowAdd, int belowRemove);
    // Ignored (true) unless the widget's record is on top; false when the stack is empty.
    bool PopModal(Widget* widget);

    // One update; true when anything is dirty.
    bool UpdateFrame();
    bool UpdateFrameFraction(double fraction);
    // Draws the dirty top-level widgets into the screen image; true when anything was drawn.
    bool DrawScreen();

    void HandlePointerMove(int x, int y);
    void HandlePointerDown(int x, int y, int code);
    void HandlePointerUp(int x, int y, int code);
    void HandlePointerExit();
    // The same with the place the pointer left for (in screen image coordinates, outside it).
    void HandlePointerExit(int x, int y);
    void HandleWheel(int delta);
    void HandleKeyDown(int key);
    void HandleKeyUp(int key);
    void HandleChar(int ch);
    void HandleFocusGained();
    void HandleFocusLost();
    void ReleaseHeldButtons();
    void RecheckPointer();
    // Brings the over widget up to date for a mouse at x, y.
    void MousePosition(int x, int y);
    void ClearKeyStates();

    // Drops every reference the manager holds to the widget (over, holder, focus, base modal, popup).
    void DetachWidget(Widget* widget);
    // DetachWidget, and also the widget's places in the saved modal records.
    void ForgetWidget(Widget* widget);
    void QueueOverlay(Widget* widget, int priority);
    // Draws the queued overlays whose priority is below the limit, lowest first.
    void FlushOverlays(int limit);

    void SetScreenSize(int width, int height);
    void SetScreenImage(Image* image) { mImage = image; }

    // The flag sets for a traversal starting now.
    TraversalFlags CurrentFlags() const;
    // Whether the widget comes before the base modal widget in a depth-first walk of the tree.
    bool IsBelowModal(Widget* widget);

    struct ModalRecord {
        Widget* mWidget = nullptr;
        Widget* mPrevBaseModal = nullptr;
        Widget* mPrevFocus = nullptr;
        int mPrevBelowAdd = 0;
        int mPrevBelowRemove = 0;
    };

    VexaAppBase* mApp = nullptr;
    Image* mImage = nullptr;
    Graphics* mGraphics = nullptr;  // the context in use while drawing
    Widget* mFocusWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mLastDownWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    Widget* mPopupWidget = nullptr;
    Widget* mCtrlTabReceiver = nullptr;
    bool mHasFocus = true;
    int mDefaultFlags = WIDGETFLAGS_UPDATE | WIDGETFLAGS_DRAW | WIDGETFLAGS_CLIP | WIDGETFLAGS_ALLOW_MOUSE |
                        WIDGETFLAGS_ALLOW_FOCUS;
    int mLostFocusAdd = 0;
    int mLostFocusRemove = 0;
    int mBelowModalAdd = 0;
    int mBelowModalRemove = WIDGETFLAGS_ALLOW_MOUSE | WIDGETFLAGS_ALLOW_FOCUS;
    std::vector<ModalRecord> mModalStack;
    std::vector<std::pair<Widget*, int>> mOverlays;
    int mMinOverlayPriority = INT_MAX;
    int mUpdateCount = 0;
    int mLastInputUpdateCount = 0;
    bool mMouseIn = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mActualDownButtons = 0;  // physically held: 1 left, 2 right, 4 middle
    int mDownButtons = 0;        // held on the last-down widget
    int mLastDownButtonId = 0;   // 1 left, -1 right, 2 middle
    bool mKeyDown[255] = {};

private:
    void SetBaseModal(Widget* widget, int belowAdd, int belowRemove);
    void LeaveOverWidget();
    // Sends the held buttons' releases to the holder and clears the holder.
    void ReleaseHolder();
    void PointerDrag(int x, int y);
    void RecordInput() { mLastInputUpdateCount = mUpdateCount; }
    // Searches the container's children from the top; true when the search ends there.
    bool FindInChildren(WidgetContainer* container, int x, int y, TraversalFlags flags, Widget*& found,
                        int& localX, int& localY);
};

} // namespace Vexa
