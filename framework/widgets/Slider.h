#pragma once

#include "framework/widgets/Widget.h"

namespace Vexa {

class Image;
class SliderListener;

// A horizontal slider: a track (three cells of the track image: left cap, repeated middle, right
// cap) and a thumb dragged along it. Only the thumb can be grabbed; the value is 0 at the left
// end and 1 where the thumb touches the right end.
class Slider : public Widget {
public:
    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

    // Stores v as it is, without telling the listener.
    virtual void SetValue(double value);

    void Paint(Graphics* g) override;
    void PointerMove(int x, int y) override;
    using Widget::PointerDown;
    using Widget::PointerUp;
    void PointerDown(int x, int y, int code) override;
    void PointerDrag(int x, int y) override;
    void PointerUp(int x, int y) override;
    void PointerLeave() override;

    // Thumb size: the thumb image's, else a square as high as the slider.
    int ThumbWidth() const;
    int ThumbHeight() const;
    // The thumb's left edge.
    int ThumbX() const;

    int mId;
    SliderListener* mListener;
    double mValue = 0.0;
    Image* mTrackImage;
    Image* mThumbImage;
    bool mDragging = false;
    int mRelX = 0;  // where on the thumb it was grabbed

private:
    void SetCursor(int number);
};

} // namespace Vexa
