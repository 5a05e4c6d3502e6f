/*
 * Positions and sizes the widget from a set of layout bits, measured against an optional relative
 * widget, and applies the result with one SetBounds call.
 */
#include "framework/widgets/Widget.h"

namespace Vexa {

void Widget::Layout(int layoutFlags, Widget* relative, int left, int top, int width, int height) {
    // With no relative widget every relative value stays 0, so the relative rules measure from 0,
    // 0 with zero size.
    int rx = 0, ry = 0, rw = 0, rh = 0;
    if (relative) {
        rw = relative->mWidth;
        rh = relative->mHeight;
        // A parent's children are already placed in its space, so the parent counts as origin 0,
        // 0; any other relative widget is taken at its own position.
        if (relative != mParent) {
            rx = relative->mX;
            ry = relative->mY;
        }
    }
    // Starting from the current bounds keeps every value no set bit touches. Example: LAY_Below
    // with a sibling at y 10, height 20 and top 5 gives y = 10 + 20 + 5 = 35, and x, w, h stay as
    // they were.
    int x = mX, y = mY, w = mWidth, h = mHeight;
    // In increasing bit order: later rules see what earlier ones computed.
    for (int bit = 1; bit <= LAY_VCenter; bit <<= 1) {
        if (!(layoutFlags & bit)) continue;
        switch (bit) {
        case LAY_SetWidthFromRelative: w = rw + width; break;
        case LAY_SetHeightFromRelative: h = rh + height; break;
        case LAY_SetLeft: x = left; break;
        case LAY_SetTop: y = top; break;
        case LAY_SetWidth: w = width; break;
        case LAY_SetHeight: h = height; break;
        case LAY_Above: y = ry + top - h; break;
        case LAY_Below: y = ry + rh + top; break;
        case LAY_Right: x = rx + rw + left; break;
        case LAY_Left: x = rx + left - w; break;
        case LAY_SameLeft: x = rx + left; break;
        case LAY_SameRight: x = rx + rw + left - w; break;
        case LAY_SameTop: y = ry + top; break;
        case LAY_SameBottom: y = ry + rh + top - h; break;
        case LAY_GrowToRight: w = rx + rw + width - x; break;
        case LAY_GrowToLeft: w = rx + width - x; break;
        case LAY_GrowToTop: h = ry + height - y; break;
        case LAY_GrowToBottom: h = ry + rh + height - y; break;
        case LAY_HCenter: x = rx + left + (rw - w) / 2; break;
        case LAY_VCenter: y = ry + top + (rh - h) / 2; break;
        default: break;  // bits 4 and 8 mean nothing
        }
    }
    SetBounds(x, y, w, h);
}

} // namespace Vexa
