/*
 * Tests two image types that Graphics draws into like any other. SignatureImage folds the drawing
 * requests it receives into a 64-bit signature, and CoverProbe reports whether those requests hide
 * a given area. SignatureOf runs one drawing function against a fresh 800 x 600 SignatureImage, so
 * equal streams of requests must give equal numbers and any single change must give a new one.
 * Each probe case starts from its own probe over the whole 800 x 600 screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "GraphicsTestUtil.h"
#include "framework/graphics/CoverProbe.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/SignatureImage.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

// A fresh image per call, so no earlier request reaches the signature.
uint64_t SignatureOf(const std::function<void(Graphics&)>& draw) {
    SignatureImage image(800, 600);
    Graphics g(&image);
    draw(g);
    return image.GetSignature();
}

} // namespace

// Two passes with the same requests agree; changing any one thing a pixel depends on (where, what,
// which part, colour, mode, the picture's own pixels, the order) gives another signature.
TEST(SignatureImage, DiffersExactlyWhenTheDrawingWould) {
    auto a = MakeImage(8, 8, 0xFF102030), b = MakeImage(8, 8, 0xFF102030);
    Matrix3 turn = Matrix3::Rotation(0.5f);
    auto scene = [&](Graphics& g) {
        g.DrawImage(a.get(), 10, 20);
        g.SetColor(Color(1, 2, 3, 200));
        g.FillRect(0, 0, 30, 40);
        // The fractional position lets the variant below move y by a quarter pixel, from 50.25 to
        // 50.5.
        g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.25f);
    };
    const uint64_t base = SignatureOf(scene);
    // A second pass with the same requests gives the same signature.
    EXPECT_EQ(SignatureOf(scene), base);

    // Each variant changes one thing, in this order: x from 10 to 11; picture a for b, with equal
    // pixels but another image; source width from 8 to 7; alpha from 200 to 201; y from 50.25 to
    // 50.5; additive mode for the turned draw; the fill moved ahead of the first blit.
    const std::vector<std::function<void(Graphics&)>> variants = {
        [&](Graphics& g) { g.DrawImage(a.get(), 11, 20); g.SetColor(Color(1, 2, 3, 200)); g.FillRect(0, 0, 30, 40);
                           g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.25f); },
        [&](Graphics& g) { g.DrawImage(b.get(), 10, 20); g.SetColor(Color(1, 2, 3, 200)); g.FillRect(0, 0, 30, 40);
                           g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.25f); },
        [&](Graphics& g) { g.DrawImage(a.get(), 10, 20, Rect(0, 0, 7, 8)); g.SetColor(Color(1, 2, 3, 200));
                           g.FillRect(0, 0, 30, 40); g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.25f); },
        [&](Graphics& g) { g.DrawImage(a.get(), 10, 20); g.SetColor(Color(1, 2, 3, 201)); g.FillRect(0, 0, 30, 40);
                           g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.25f); },
        [&](Graphics& g) { g.DrawImage(a.get(), 10, 20); g.SetColor(Color(1, 2, 3, 200)); g.FillRect(0, 0, 30, 40);
                           g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.5f); },
        [&](Graphics& g) { g.DrawImage(a.get(), 10, 20); g.SetColor(Color(1, 2, 3, 200)); g.FillRect(0, 0, 30, 40);
                           g.SetDrawMode(DRAWMODE_ADDITIVE);
                           g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.25f); },
        [&](Graphics& g) { g.SetColor(Color(1, 2, 3, 200)); g.FillRect(0, 0, 30, 40); g.DrawImage(a.get(), 10, 20);
                           g.DrawImageMatrix(a.get(), turn, Rect(0, 0, 8, 8), 100.5f, 50.25f); },
    };
    std::set<uint64_t> seen{base};
    // insert fails on any repeat, so each variant must differ from the base and from every other
    // variant; i names the one that failed.
    for (size_t i = 0; i < variants.size(); ++i) EXPECT_TRUE(seen.insert(SignatureOf(variants[i])).second) << i;

    // The same requests after the picture's pixels changed.
    a->FillRect(Rect(0, 0, 1, 1), Color(9, 9, 9, 255), 0);
    EXPECT_NE(SignatureOf(scene), base);
}

// The probe says an area is hidden only by a request whose pixels there cannot depend on what lay
// below: opaque, normal mode, covering the whole area.
TEST(CoverProbe, OnlyOpaqueRequestsOverTheWholeAreaHideIt) {
    // Opaque and half-alpha (0x80) 16 x 16 pictures.
    auto opaque = MakeImage(16, 16, 0xFF000000), soft = MakeImage(16, 16, 0x80000000);
    std::vector<uint32_t> holed(16 * 16, 0xFF336699);
    // One fully clear pixel in an otherwise opaque picture.
    holed[5] = 0x00000000;
    auto withHole = MakeImage(16, 16, holed);
    const Rect area(0, 0, 800, 600);
    struct Case {
        const char* what;
        std::function<void(Graphics&)> draw;
        bool hides;
    };
    // Scale 100 turns the 16-pixel picture into 1600 pixels placed at 400, 300, more than the
    // area. Each case changes one thing about that draw: a tint alpha of 254, a fill alpha of 250,
    // additive mode, a soft or clear pixel, or a turn of 0.1 is enough to fail. "a pixel short"
    // scales to exactly 800 x 600 but is placed 1 and 0.5 pixels away from that point.
    const Case cases[] = {
        {"veil scaled 100x", [&](Graphics& g) { g.DrawImageMatrix(opaque.get(), Matrix3::Scale(100, 100), Rect(0, 0, 16, 16), 400, 300); }, true},
        {"veil tinted", [&](Graphics& g) { g.SetColorizeImages(true); g.SetColor(Color(10, 20, 30, 255));
                                            g.DrawImageMatrix(opaque.get(), Matrix3::Scale(100, 100), Rect(0, 0, 16, 16), 400, 300); }, true},
        {"veil half strength", [&](Graphics& g) { g.SetColorizeImages(true); g.SetColor(Color(0, 0, 0, 254));
                                                   g.DrawImageMatrix(opaque.get(), Matrix3::Scale(100, 100), Rect(0, 0, 16, 16), 400, 300); }, false},
        {"veil additive", [&](Graphics& g) { g.SetDrawMode(DRAWMODE_ADDITIVE);
                                              g.DrawImageMatrix(opaque.get(), Matrix3::Scale(100, 100), Rect(0, 0, 16, 16), 400, 300); }, false},
        {"soft picture", [&](Graphics& g) { g.DrawImageMatrix(soft.get(), Matrix3::Scale(100, 100), Rect(0, 0, 16, 16), 400, 300); }, false},
        {"one clear pixel", [&](Graphics& g) { g.DrawImageMatrix(withHole.get(), Matrix3::Scale(100, 100), Rect(0, 0, 16, 16), 400, 300); }, false},
        {"turned", [&](Graphics& g) { g.DrawImageMatrix(opaque.get(), Matrix3::Rotation(0.1f) * Matrix3::Scale(100, 100), Rect(0, 0, 16, 16), 400, 300); }, false},
        {"a pixel short", [&](Graphics& g) { g.DrawImageMatrix(opaque.get(), Matrix3::Scale(50, 37.5f), Rect(0, 0, 16, 16), 401.0f, 300.5f); }, false},
        {"opaque fill", [&](Graphics& g) { g.SetColor(Color(1, 2, 3, 255)); g.FillRect(0, 0, 800, 600); }, true},
        {"translucent fill", [&](Graphics& g) { g.SetColor(Color(1, 2, 3, 250)); g.FillRect(0, 0, 800, 600); }, false},
        {"small blit", [&](Graphics& g) { g.DrawImage(opaque.get(), 0, 0); }, false},
    };
    for (const Case& c : cases) {
        // A fresh probe for each case.
        CoverProbe probe(800, 600, area);
        Graphics g(&probe);
        c.draw(g);
        EXPECT_EQ(probe.Covered(), c.hides) << c.what;
    }
    // A whole-screen blit of an opaque picture hides it too.
    auto screenSized = MakeImage(800, 600, 0xFF202020);
    CoverProbe probe(800, 600, area);
    Graphics g(&probe);
    // An unscaled blit hides the area only when the picture is as big as it, unlike the 16 x 16
    // "small blit".
    g.DrawImage(screenSized.get(), 0, 0);
    EXPECT_TRUE(probe.Covered());
}
