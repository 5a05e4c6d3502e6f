/*
 * Checks a button widget wired into a widget manager: which pointer sequences reach its listener
 * as press, release and held, how its over image fades in and out per update, and where its plain
 * look draws the label and edges. The fixture places button 7 at 100,100, 80 by 30 on an 800 by
 * 600 screen and logs listener calls as strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/RecordingFont.h"

namespace {

using namespace Vexa;
using Names = std::vector<std::string>;

class LogListener : public ButtonListener {
public:
    void OnButtonPressed(int id, int clicks) override {
        mLog.push_back("press " + std::to_string(id) + " " + std::to_string(clicks));
    }
    void OnButtonReleased(int id) override { mLog.push_back("release " + std::to_string(id)); }
    void OnButtonHeld(int id) override { mLog.push_back("held " + std::to_string(id)); }
    Names mLog;
};

class ButtonWidgetTest : public ::testing::Test {
protected:
    // The listener is declared before the button, so it exists when the button is given its
    // address.
    ButtonWidgetTest() : mManager(nullptr), mButton(7, &mListener) {
        mManager.SetScreenSize(800, 600);
        mButton.SetBounds(100, 100, 80, 30);
        mManager.AddChild(&mButton);
    }
    // The button leaves the manager before members are destroyed.
    ~ButtonWidgetTest() override { mManager.RemoveChild(&mButton); }

    WidgetManager mManager;
    LogListener mListener;
    ButtonWidget mButton;
};

TEST_F(ButtonWidgetTest, ReleaseCountsOnlyOverTheButton) {
    // Dragged off and let go outside, the press is reported but no release.
    mManager.HandlePointerDown(110, 110, 1);
    mManager.HandlePointerMove(300, 300);
    mManager.HandlePointerUp(300, 300, 1);
    EXPECT_EQ(mListener.mLog, (Names{"press 7 1"}));

    mListener.mLog.clear();
    mManager.HandlePointerDown(110, 110, 1);
    mManager.HandlePointerMove(300, 300);
    // Coming back over before letting go makes the release count.
    mManager.HandlePointerMove(120, 110);
    mManager.HandlePointerUp(120, 110, 1);
    EXPECT_EQ(mListener.mLog, (Names{"press 7 1", "release 7"}));

    // Without the window's focus a release is no click.
    mListener.mLog.clear();
    mManager.HandlePointerDown(110, 110, 1);
    mManager.mHasFocus = false;
    mManager.HandlePointerUp(110, 110, 1);
    EXPECT_EQ(mListener.mLog, (Names{"press 7 1"}));
}

TEST_F(ButtonWidgetTest, HeldIsReportedEveryUpdateOnlyWhileOver) {
    mButton.mOverAlphaSpeed = 0.1;
    // Each update while pressed and over reports held.
    mManager.HandlePointerDown(110, 110, 1);
    mManager.UpdateFrame();
    mManager.UpdateFrame();
    mManager.HandlePointerMove(300, 300);  // dragged off: no held, and no fading out
    const double alpha = mButton.mOverAlpha;
    EXPECT_DOUBLE_EQ(alpha, 1.0);  // leaving starts the fade-out from full
    mManager.UpdateFrame();
    mManager.UpdateFrame();
    EXPECT_EQ(mListener.mLog, (Names{"press 7 1", "held 7", "held 7"}));
    // While the button is held and the pointer is off, updates neither report held nor fade the
    // highlight.
    EXPECT_DOUBLE_EQ(mButton.mOverAlpha, alpha);
    // Back over, held resumes on the next update.
    mManager.HandlePointerMove(110, 110);
    mManager.UpdateFrame();
    EXPECT_EQ(mListener.mLog.back(), "held 7");
}

TEST_F(ButtonWidgetTest, OverImageFadesInAndOut) {
    mButton.mOverAlphaFadeInSpeed = 0.1;
    mButton.mOverAlphaSpeed = 0.25;
    mManager.HandlePointerMove(110, 110);
    // At 0.1 per update the highlight needs ten updates to reach full.
    for (int i = 0; i < 9; ++i) mManager.UpdateFrame();
    EXPECT_LT(mButton.mOverAlpha, 1.0);
    mManager.UpdateFrame();
    EXPECT_DOUBLE_EQ(mButton.mOverAlpha, 1.0);
    mManager.HandlePointerMove(300, 300);
    mManager.UpdateFrame();
    // Fading out takes 0.25 per update: 1.0 to 0.75 after one.
    EXPECT_DOUBLE_EQ(mButton.mOverAlpha, 0.75);
    for (int i = 0; i < 5; ++i) mManager.UpdateFrame();
    // Three more updates reach 0 and the extra ones keep it there.
    EXPECT_DOUBLE_EQ(mButton.mOverAlpha, 0.0);

    // A fade-out speed of 0 drops the highlight at once on leaving.
    mButton.mOverAlphaSpeed = 0.0;
    mManager.HandlePointerMove(110, 110);
    for (int i = 0; i < 4; ++i) mManager.UpdateFrame();
    mManager.HandlePointerMove(300, 300);
    // No update is needed between leaving and the drop.
    EXPECT_DOUBLE_EQ(mButton.mOverAlpha, 0.0);
}

TEST_F(ButtonWidgetTest, PlainLookAndLabelShiftWhenPressedOrInverted) {
    RecordingFont font;
    mButton.SetFont(&font);
    mButton.mLabel = "GO";
    MemoryImage screen(nullptr);
    screen.Create(800, 600);
    auto paint = [&] {
        Graphics g(&screen);
        // Paint draws in the button's own coordinates, so the graphics are moved to its position.
        g.Translate(mButton.mX, mButton.mY);
        font.mLog->clear();
        mButton.Paint(&g);
        return font.mLog->back();
    };
    // Centred: (80 - 12) / 2; baseline (30 - 10 / 6 + 10 - 1) / 2.
    RecordingFont::Text at = paint();
    EXPECT_EQ(at.x, 34);
    EXPECT_EQ(at.y, 19);
    // Pixel 140,115 is 40,15 inside the button, on its face.
    EXPECT_EQ(screen.GetBits()[115 * 800 + 140] & 0xFFFFFF, 0xD4D4D4u);
    EXPECT_EQ(screen.GetBits()[100 * 800 + 100] & 0xFFFFFF, 0xFFFFFFu);  // highlight top left
    mButton.mInverted = true;
    at = paint();
    // Inverted, the label moves one pixel right and down and the top-left corner is drawn as the
    // black outline.
    EXPECT_EQ(at.x, 35);
    EXPECT_EQ(at.y, 20);
    EXPECT_EQ(screen.GetBits()[100 * 800 + 100] & 0xFFFFFF, 0u);  // outline
}

} // namespace
