#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/WidgetManager.h"

namespace {

using namespace Vexa;

class ValueLog : public SliderListener {
public:
    void OnSliderChanged(int id, double value) override {
        EXPECT_EQ(id, 4);
        mValues.push_back(value);
    }
    std::vector<double> mValues;
};

TEST(SliderTest, ThumbIsGrabbedWhereClickedAndTheValueClamped) {
    WidgetManager manager(nullptr);
    manager.SetScreenSize(800, 600);
    MemoryImage thumb(nullptr);
    thumb.Create(20, 10);
    ValueLog log;
    Slider slider(nullptr, &thumb, 4, &log);
    slider.SetBounds(100, 50, 200, 20);
    manager.AddChild(&slider);
    slider.SetValue(0.5);
    EXPECT_EQ(slider.ThumbX(), 90);
    EXPECT_TRUE(log.mValues.empty());

    // The track next to the thumb does nothing.
    manager.HandlePointerDown(100 + 50, 60, 1);
    manager.HandlePointerMove(100 + 150, 60);
    manager.HandlePointerUp(100 + 150, 60, 1);
    EXPECT_FALSE(slider.mDragging);
    EXPECT_DOUBLE_EQ(slider.mValue, 0.5);

    // Grabbed 5 pixels into the thumb: its left edge follows the pointer at that distance.
    log.mValues.clear();
    manager.HandlePointerDown(100 + 95, 60, 1);
    manager.HandlePointerMove(100 + 50, 60);
    EXPECT_DOUBLE_EQ(slider.mValue, 45.0 / 180.0);
    manager.HandlePointerMove(100 + 185, 60);  // left edge at 180
    EXPECT_DOUBLE_EQ(slider.mValue, 1.0);
    manager.HandlePointerMove(100 + 400, 60);  // beyond the end: no change, no report
    manager.HandlePointerUp(100 + 400, 60, 1);
    EXPECT_EQ(log.mValues, (std::vector<double>{0.25, 1.0, 1.0}));  // the release reports once more
    EXPECT_FALSE(slider.mDragging);

    manager.HandlePointerDown(100 + 185, 60, 1);
    manager.HandlePointerMove(0, 60);
    EXPECT_DOUBLE_EQ(slider.mValue, 0.0);
    manager.HandlePointerUp(0, 60, 1);
    manager.RemoveChild(&slider);
}

TEST(SliderTest, TrackDrawnAsCapsAndRepeatedMiddle) {
    // Track cells: red left cap, green middle, blue right cap, 4 pixels each.
    MemoryImage track(nullptr);
    track.Create(12, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x) track.GetBits()[y * 12 + x] = x < 4 ? 0xFFFF0000 : x < 8 ? 0xFF00FF00 : 0xFF0000FF;
    track.BitsChanged();
    MemoryImage thumb(nullptr);
    thumb.Create(2, 2);
    MemoryImage screen(nullptr);
    screen.Create(30, 6);
    Slider slider(&track, &thumb, 4, nullptr);
    slider.SetBounds(0, 0, 27, 6);
    slider.SetValue(1.0);  // the thumb out of the way, at 25
    Graphics g(&screen);
    slider.Paint(&g);
    const uint32_t* row = screen.GetBits() + 2 * 30;  // ty = (6 - 2) / 2
    std::string cells;
    for (int x = 0; x < 25; ++x) {
        const uint32_t r = (row[x] >> 16) & 0xFF, gr = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
        cells += r > 128 ? 'L' : gr > 128 ? 'M' : b > 128 ? 'R' : '.';
    }
    EXPECT_EQ(cells, "LLLL" + std::string(19, 'M') + "RR");
}

} // namespace
