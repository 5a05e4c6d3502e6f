/*
 * Checks a checkbox inside a widget manager: it toggles on the pointer going down and tells its
 * listener, and it paints from two images, from rectangles of one image, or in a plain look when
 * no image is given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/WidgetManager.h"

namespace {

using namespace Vexa;

// Blending may be a step off in a channel: the channels above half are what a test can tell apart.
uint32_t Strong(uint32_t argb) {
    // Each byte above 128 becomes 0xFF and the rest 0, e.g. 0xFF7F3081 becomes 0xFF0000FF.
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        if (((argb >> shift) & 0xFF) > 128) out |= 0xFFu << shift;
    return out;
}

class StateLog : public CheckboxListener {
public:
    void OnCheckboxChanged(int id, bool checked) override { mLog.push_back(std::to_string(id) + (checked ? "+" : "-")); }
    std::vector<std::string> mLog;
};

TEST(CheckboxTest, TogglesOnMouseDownEvenWhenDraggedAway) {
    WidgetManager manager(nullptr);
    manager.SetScreenSize(800, 600);
    StateLog log;
    Checkbox box(nullptr, nullptr, 3, &log);
    box.SetBounds(10, 10, 24, 25);
    manager.AddChild(&box);
    // The state flips on down, so dragging off before the up does not undo it.
    manager.HandlePointerDown(15, 15, 1);
    EXPECT_TRUE(box.GetCheckState());
    manager.HandlePointerMove(300, 300);
    manager.HandlePointerUp(300, 300, 1);
    EXPECT_TRUE(box.GetCheckState());
    manager.HandlePointerDown(15, 15, 1);
    manager.HandlePointerUp(15, 15, 1);
    EXPECT_EQ(log.mLog, (std::vector<std::string>{"3+", "3-"}));

    // A false second argument sets the state without telling the listener; true does tell it.
    box.SetCheckState(true, false);
    EXPECT_EQ(log.mLog.size(), 2u);
    box.SetCheckState(false, true);
    EXPECT_EQ(log.mLog.back(), "3-");
    EXPECT_TRUE(box.GetCheckState() == false);
    manager.RemoveChild(&box);
}

// The three ways of painting: two images, two parts of one image, the plain look.
TEST(CheckboxTest, PaintsFromImagesPartsOrPlainLook) {
    MemoryImage strip(nullptr);
    strip.Create(4, 1);
    // Two red pixels then two green, so each half of the strip is one colour.
    const uint32_t px[4] = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00};
    std::copy(px, px + 4, strip.GetBits());
    strip.BitsChanged();
    MemoryImage other(nullptr);
    other.Create(2, 1);
    std::fill(other.GetBits(), other.GetBits() + 2, 0xFF0000FFu);
    other.BitsChanged();
    MemoryImage screen(nullptr);
    screen.Create(8, 8);
    auto topLeft = [&](Checkbox& box) {
        std::fill(screen.GetBits(), screen.GetBits() + 64, 0u);
        screen.BitsChanged();
        Graphics g(&screen);
        box.Paint(&g);
        return Strong(screen.GetBits()[0]);
    };

    Checkbox images(&strip, &other, 1, nullptr);
    images.mWidth = images.mHeight = 2;
    // Unchecked draws the first image, checked the second.
    EXPECT_EQ(topLeft(images), 0xFFFF0000u);
    images.SetCheckState(true, false);
    EXPECT_EQ(topLeft(images), 0xFF0000FFu);

    Checkbox parts(&strip, &strip, 1, nullptr);
    parts.mWidth = parts.mHeight = 2;
    // Given rectangles, both states draw from their part of the same image: checked takes the
    // green half.
    parts.mUncheckedRect = Rect(0, 0, 2, 1);
    parts.mCheckedRect = Rect(2, 0, 2, 1);
    parts.SetCheckState(true, false);
    EXPECT_EQ(topLeft(parts), 0xFF00FF00u);

    Checkbox oneImage(&strip, nullptr, 1, nullptr);
    oneImage.mWidth = oneImage.mHeight = 2;
    // With one image and no second the box draws nothing, leaving the cleared screen.
    EXPECT_EQ(topLeft(oneImage), 0u);

    Checkbox plain(nullptr, nullptr, 1, nullptr);
    plain.mWidth = plain.mHeight = 8;
    // 8 by 8 with no images, checked, gives an outline, a grey inside and a cross.
    plain.SetCheckState(true, false);
    topLeft(plain);
    EXPECT_EQ(Strong(screen.GetBits()[0]), 0xFFFFFFFFu);            // outline
    EXPECT_EQ(screen.GetBits()[1 * 8 + 6] & 0xFFFFFF, 0x505050u);    // inside, off the cross
    EXPECT_EQ(Strong(screen.GetBits()[3 * 8 + 3]), 0xFFFFFF00u);    // on the cross
}

} // namespace
