/*
 * Tests cursor selection both as a pure function and as app behaviour. ChooseCursor maps a
 * CursorInputs record (pointer inside, hidden, cursor number, custom image and its enabling
 * switch, override, demo replay) to a CursorChoice, which gives the cursor shown and whether a
 * software image is drawn; a table of cases pins each rule. The built-in hand masks are checked
 * bit by bit around their hot spots. A CursorDisplay stub records the image the app hands to the
 * display, so the last test can follow SetCustomCursor, SetCursorNumber and RefreshCursor through
 * to mSystemCursorVisible and mForceRedraw.
 */
#include <gtest/gtest.h>

#include "framework/app/BuiltInCursors.h"
#include "framework/app/CursorChoice.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/TestApp.h"

namespace {

using namespace Vexa;

TEST(CursorTest, ChoiceFollowsHidingInsideCustomImagesOverrideAndReplay) {
    struct Case {
        const char* what;
        CursorInputs in;
        CursorChoice expected;
    };
    // Builds a baseline with the pointer inside and a chosen cursor number; every other flag keeps
    // its CursorInputs default.
    auto inside = [](int n) {
        CursorInputs in;
        in.mMouseInside = true;
        in.mNumber = n;
        return in;
    };
    // Applies one mutation lambda to a copy, so each case differs from the baseline only in the
    // flags it names.
    auto with = [](CursorInputs in, auto change) {
        change(in);
        return in;
    };
    const CursorChoice arrow{CursorShown::Arrow, false};
    const CursorChoice numbered{CursorShown::Numbered, false};
    const CursorChoice none{CursorShown::None, false};
    // None together with mSoftwareImage means no platform cursor is shown and the app draws the
    // custom image itself.
    const CursorChoice software{CursorShown::None, true};
    // Read together, the rows give the precedence. Outside or hidden gives the arrow. A custom
    // image counts only with the switch on, except for cursor 12, which uses one regardless.
    // Cursors 11 and 12 without an image show nothing. A custom image beats the override. During
    // replay, the user's real pointer inside gets NotAllowed while the replayed image is still
    // drawn.
    const Case cases[] = {
        {"outside", with(inside(1), [](CursorInputs& c) { c.mMouseInside = false; }), arrow},
        {"hidden", with(inside(1), [](CursorInputs& c) { c.mHidden = true; }), arrow},
        {"hand, custom cursors off", inside(1), numbered},
        {"custom image but custom cursors off",
         with(inside(1), [](CursorInputs& c) { c.mHasCustomImage = true; }), numbered},
        {"custom image, custom cursors on",
         with(inside(1), [](CursorInputs& c) { c.mHasCustomImage = c.mCustomCursorsEnabled = true; }), software},
        {"cursor 12 with an image needs no switch",
         with(inside(12), [](CursorInputs& c) { c.mHasCustomImage = true; }), software},
        {"cursor 12 without an image", inside(12), none},
        {"cursor 11", inside(11), none},
        {"override", with(inside(3), [](CursorInputs& c) { c.mHasOverride = true; }), {CursorShown::Override, false}},
        {"custom image wins over the override",
         with(inside(3), [](CursorInputs& c) { c.mHasOverride = c.mHasCustomImage = c.mCustomCursorsEnabled = true; }),
         software},
        {"replay, user's pointer inside",
         with(inside(1), [](CursorInputs& c) { c.mPlayingDemo = c.mRealMouseInside = true; }),
         {CursorShown::NotAllowed, false}},
        {"replay, user's pointer outside", with(inside(1), [](CursorInputs& c) { c.mPlayingDemo = true; }), arrow},
        {"replay draws a custom image without the switch",
         with(inside(1), [](CursorInputs& c) { c.mPlayingDemo = c.mRealMouseInside = c.mHasCustomImage = true; }),
         {CursorShown::NotAllowed, true}},
    };
    for (const Case& c : cases) {
        const CursorChoice got = ChooseCursor(c.in);
        // Cast to int so gtest can print both values; the case name is streamed in to identify the
        // failing row.
        EXPECT_EQ(static_cast<int>(got.mShown), static_cast<int>(c.expected.mShown)) << c.what;
        EXPECT_EQ(got.mSoftwareImage, c.expected.mSoftwareImage) << c.what;
    }
}

// Reads a 1-bit-per-pixel mask stored row by row, kCursorSize/8 bytes per row, with the leftmost
// pixel in the high bit. For example, x=11, y=4 reads byte 4*(kCursorSize/8)+1 with mask 0x80>>3 =
// 0x10.
bool Bit(const uint8_t* bits, int x, int y) { return bits[y * (kCursorSize / 8) + x / 8] & (0x80 >> (x % 8)); }

// Each hot spot sits on the white of the hand with the black outline straight above it: the pointing
// fingertip and the top of the closed hand's knuckles, where the user expects the click to land.
TEST(CursorTest, BuiltInHandsHaveTheirHotSpotsJustInsideTheOutline) {
    const struct {
        CursorMasks masks;
        int hotX, hotY;
    } hands[] = {{HandCursorMasks(), 11, 4}, {DraggingHandCursorMasks(), 15, 10}};
    for (const auto& h : hands) {
        EXPECT_EQ(h.masks.mHotX, h.hotX);
        EXPECT_EQ(h.masks.mHotY, h.hotY);
        // A set mask bit with a clear data bit is the white fill; both bits set is the black
        // outline one row up; and a clear mask bit two rows up means transparent.
        EXPECT_TRUE(Bit(h.masks.mMask, h.hotX, h.hotY) && !Bit(h.masks.mData, h.hotX, h.hotY)) << "white";
        EXPECT_TRUE(Bit(h.masks.mMask, h.hotX, h.hotY - 1) && Bit(h.masks.mData, h.hotX, h.hotY - 1)) << "black";
        EXPECT_FALSE(Bit(h.masks.mMask, h.hotX, h.hotY - 2)) << "nothing beyond the outline";
    }
}

// Returns whether the image actually changed, so the app can tell when the display needs
// redrawing; it stores the raw pointer only.
class CursorDisplay : public NativeDisplay {
public:
    bool SetCursorImage(Image* image) override {
        const bool changed = image != mImage;
        mImage = image;
        return changed;
    }
    Image* mImage = nullptr;
};

TEST(CursorTest, CustomImageForTheHandReplacesItOnlyWithCustomCursorsOn) {
    TestApp app;
    auto* display = new CursorDisplay;
    app.SetDisplay(display);
    // The pointer must count as inside the window, or ChooseCursor would give the arrow and no
    // custom image would ever reach the display.
    app.mWidgetManager->mMouseIn = true;
    MemoryImage image(&app);
    image.Create(16, 16);

    app.SetCustomCursor(1, &image);
    app.SetCursorNumber(1);
    EXPECT_TRUE(app.mSystemCursorVisible) << "custom cursors off: the built-in hand";
    EXPECT_EQ(display->mImage, nullptr);

    app.mCustomCursorsEnabled = true;
    // Cleared first, so the check below proves that RefreshCursor itself asked for the redraw.
    app.mForceRedraw = false;
    app.RefreshCursor();
    EXPECT_FALSE(app.mSystemCursorVisible);
    EXPECT_EQ(display->mImage, &image);
    EXPECT_TRUE(app.mForceRedraw) << "the display must show the new cursor";

    // Cursor 0 has no custom image registered, so the software image is withdrawn and the system
    // cursor returns.
    app.SetCursorNumber(0);
    EXPECT_TRUE(app.mSystemCursorVisible);
    EXPECT_EQ(display->mImage, nullptr) << "the software cursor is taken away again";
    // The image is destroyed before the app because it was declared after it, so it is
    // unregistered here to leave the app holding no pointer to it.
    app.SetCustomCursor(1, nullptr);
}

} // namespace
