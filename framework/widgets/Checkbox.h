#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Vexa {

class CheckboxListener;
class Image;

// A box that toggles on mouse down. Drawn from two images, from two parts of one image, or in a
// plain look (outline, inside, a cross when checked).
class Checkbox : public Widget {
public:
    Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);

    // Stores the state; tells the listener only when notify is set.
    virtual void SetCheckState(bool checked, bool notify);
    virtual bool GetCheckState() { return mChecked; }

    void Paint(Graphics* g) override;
    using Widget::PointerDown;
    void PointerDown(int x, int y, int code) override;

    int mId;
    CheckboxListener* mListener;
    bool mChecked = false;
    Image* mUncheckedImage;  // the base image
    Image* mCheckedImage;
    Rect mCheckedRect;    // parts of the base image, used when the checked part is set
    Rect mUncheckedRect;
    Color mOutlineColor = Color::White();
    Color mBkgColor = Color(80, 80, 80);
    Color mCheckColor = Color(255, 255, 0);
};

} // namespace Vexa
