// The same scenes drawn by the software path and by the 3D path, compared pixel by pixel. Runs
// under Xvfb (Mesa's software OpenGL) through its own ctest entry, which names the folder the
// pictures of both are kept in.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/PolygonSpans.h"
#include "framework/graphics/SysFont.h"
#include "framework/graphics/display/AppTest3DStore.h"
#include "framework/graphics/display/GpuTestDevice.h"
#include "framework/graphics/display/SoftwareDisplay.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/PlatformWindow.h"
#include "GraphicsTestUtil.h"

namespace Vexa {
namespace {

// The size of both screens and the window; Compare and the saved PNGs assume it.
constexpr int kW = 800, kH = 600;

// Pixels whose channels differ by more than kChannelTolerance must stay below kOutlierShare of the
// picture (the two paths sample the edges of filtered pictures differently), and the mean difference
// per channel below kMeanTolerance (the software blend rounds down where the card rounds to nearest,
// so a blended area differs by one step throughout).
constexpr int kChannelTolerance = 6;
// 0.002 of the 480,000 pixels allows fewer than 960 outliers.
constexpr double kOutlierShare = 0.002;
// The mean is taken over the three colour channels of every pixel.
constexpr double kMeanTolerance = 1.0;

// The result of Compare: the outlier count, the mean channel difference, and the first pixel with
// the largest single-channel difference, kept for the failure message; -1 means that no pixel
// differed.
struct Difference {
    int mOutliers = 0;
    double mMean = 0;
    int mWorstX = -1, mWorstY = -1, mWorst = 0;
};

// Both arrays must hold kW*kH pixels, and alpha is ignored because only shifts 0, 8 and 16 are
// read; 0xFF102030 against 0xFF102036 differs by 6 and passes, against 0xFF102037 it differs by 7
// and counts as an outlier.
Difference Compare(const uint32_t* a, const uint32_t* b) {
    Difference d;
    double sum = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = a[y * kW + x], q = b[y * kW + x];
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int diff = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
                sum += diff;
                worst = std::max(worst, diff);
            }
            if (worst > kChannelTolerance) ++d.mOutliers;
            // The strict > keeps the first pixel that reaches the worst value.
            if (worst > d.mWorst) d.mWorst = worst, d.mWorstX = x, d.mWorstY = y;
        }
    // Divides by three channels times 480,000 pixels.
    d.mMean = sum / (3.0 * kW * kH);
    return d;
}

// A picture with soft alpha: a disc fading out over a colour gradient.
std::unique_ptr<MemoryImage> MakeSprite(int size) {
    std::vector<uint32_t> px(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance from the pixel's centre to the picture's centre, as a share of the
            // radius.
            const double dx = x - size / 2.0 + 0.5, dy = y - size / 2.0 + 0.5;
            const double r = std::sqrt(dx * dx + dy * dy) / (size / 2.0);
            // Alpha stays at 255 up to r 0.3625, where (1-r)*400 reaches 255, and then falls
            // linearly to 0 at the rim; at r 0.5 it is 200.
            const uint32_t a = r >= 1 ? 0 : uint32_t(std::min(255.0, (1 - r) * 400));
            // Red rises with x, green rises with y, and blue stays at 0x60.
            px[size_t(y) * size + x] = (a << 24) | (uint32_t(x * 255 / size) << 16) | (uint32_t(y * 255 / size) << 8) | 0x60;
        }
    return Test::MakeImage(size, size, px);
}

// An opaque checked picture for stretching and meshes.
std::unique_ptr<MemoryImage> MakeChecks(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = ((x / 8 + y / 8) % 2) ? 0xFFE0C040u : 0xFF2040A0u;
    return Test::MakeImage(w, h, px);
}

void Backdrop(Graphics& g) {
    // Twelve opaque bands of 50 rows fill all 600 rows, from (20, 40, 90) at the top to (218, 139,
    // 35) at the bottom, so each scene starts from the same picture on both displays.
    for (int band = 0; band < 12; ++band) {
        g.SetColor(Color(20 + band * 18, 40 + band * 9, 90 - band * 5));
        g.FillRect(0, band * 50, kW, 50);
    }
}

struct Scene {
    const char* mName;
    // The screen image is passed too, for scenes that call it directly.
    std::function<void(Graphics&, Image* screen)> mDraw;
};

class ThreeDSideBySide : public ::testing::Test {
protected:
    // mSoftware has no window and draws in memory; mHardware turns 3D on before InitDisplay on the
    // window, and GetD3D confirms that the 3D path came up.
    void SetUp() override {
        const char* dir = std::getenv("ZOMLIX_3D_SHOT_DIR");
        if (!dir) GTEST_SKIP() << "runs under Xvfb through its own ctest entry";
        mShotDir = dir;
        mWindow = std::make_unique<PlatformWindow>("3D", kW, kH, false, -1, -1);
        ASSERT_TRUE(mWindow->IsValid()) << "no X display";
        ASSERT_EQ(mSoftware.InitDisplay(nullptr, kW, kH, true), RESULT_OK);
        mHardware.Set3D(true);
        ASSERT_EQ(mHardware.InitDisplay(mWindow.get(), kW, kH, true), RESULT_OK) << mHardware.GetErrorText();
        ASSERT_NE(mHardware.GetD3D(), nullptr);
    }
    // The display lets go of the window before the window is destroyed.
    void TearDown() override {
        mHardware.ReleaseWindow();
        mWindow.reset();
    }

    void Check(const Scene& scene) {
        SCOPED_TRACE(scene.mName);
        // Both displays get the same state: linear blend on, fast stretch off, then the backdrop,
        // then the scene.
        for (SoftwareDisplay* display : {&mSoftware, &mHardware}) {
            Graphics g(display->GetScreenImage());
            g.SetLinearBlend(true);
            g.SetFastStretch(false);
            Backdrop(g);
            scene.mDraw(g, display->GetScreenImage());
        }
        auto* sw = static_cast<MemoryImage*>(mSoftware.GetScreenImage());
        auto* hw = static_cast<MemoryImage*>(mHardware.GetScreenImage());
        const uint32_t* a = sw->GetBits();
        const uint32_t* b = hw->GetBits();  // read back from the card
        // Both pictures are saved under the scene's name, whatever the comparison shows.
        ImageLib::WritePNG(mShotDir + "/3d_" + scene.mName + "_software.png", a, kW, kH);
        ImageLib::WritePNG(mShotDir + "/3d_" + scene.mName + "_3d.png", b, kW, kH);
        Difference d = Compare(a, b);
        // The limit works out to 960 pixels; the message gives the worst pixel's place and both of
        // its values in hex.
        EXPECT_LT(d.mOutliers, int(kOutlierShare * kW * kH))
            << "worst " << d.mWorst << " at " << d.mWorstX << "," << d.mWorstY << ": software " << std::hex
            << (d.mWorstX >= 0 ? a[d.mWorstY * kW + d.mWorstX] : 0) << " 3D " << (d.mWorstX >= 0 ? b[d.mWorstY * kW + d.mWorstX] : 0);
        EXPECT_LT(d.mMean, kMeanTolerance);
        // A scene that drew nothing on one side would pass only if it drew nothing on both.
        EXPECT_NE(a[0], 0u);
    }

    std::string mShotDir;
    std::unique_ptr<PlatformWindow> mWindow;
    SoftwareDisplay mSoftware;
    SoftwareDisplay mHardware;
};

TEST_F(ThreeDSideBySide, ScenesMatchTheSoftwarePath) {
    auto sprite = MakeSprite(96);
    auto checks = MakeChecks(64, 48);
    const std::vector<Scene> scenes = {
        {"sprite", [&](Graphics& g, Image*) { for (int i = 0; i < 5; ++i) g.DrawImage(sprite.get(), 40 + i * 150, 100 + i * 60); }},
        {"modulated", [&](Graphics& g, Image*) {
             g.SetColorizeImages(true);
             g.SetColor(Color(255, 160, 60, 180));
             for (int i = 0; i < 5; ++i) g.DrawImage(sprite.get(), 40 + i * 150, 200);
         }},
        {"additive", [&](Graphics& g, Image*) {
             g.SetDrawMode(DRAWMODE_ADDITIVE);
             for (int i = 0; i < 5; ++i) g.DrawImage(sprite.get(), 40 + i * 120, 150 + i * 30);
         }},
        {"rotated", [&](Graphics& g, Image*) {
             for (int i = 0; i < 4; ++i) g.DrawImageRotated(checks.get(), 100.0f + i * 170, 250.0f, 0.4 + i * 0.7, 32, 24);
         }},
        {"stretched", [&](Graphics& g, Image*) { g.DrawImage(checks.get(), Rect(100, 100, 256, 192), Rect(0, 0, 64, 48)); }},
        {"mirrored", [&](Graphics& g, Image*) {
             g.DrawImageMirror(sprite.get(), 100, 100);
             g.DrawImageMirror(checks.get(), 400, 300);
         }},
        {"mesh", [&](Graphics& g, Image*) {
             std::vector<TexturedTriangle> tris;
             for (int i = 0; i < 8; ++i) {
                 // Eight strips 70 pixels wide run from x 100 to 660, each a quad of two triangles
                 // whose u covers one eighth of the picture; top and bottom edges drop 20 pixels
                 // across each strip and jump back at the next.
                 const float x0 = 100.0f + i * 70, x1 = x0 + 70, u0 = i / 8.0f, u1 = (i + 1) / 8.0f;
                 tris.push_back({{{x0, 200, u0, 0}, {x1, 220, u1, 0}, {x0, 400, u0, 1}}});
                 tris.push_back({{{x1, 220, u1, 0}, {x1, 420, u1, 1}, {x0, 400, u0, 1}}});
             }
             g.DrawTrianglesTex(checks.get(), tris.data(), int(tris.size()));
         }},
        {"polygon", [&](Graphics&, Image* screen) {
             const float xy[] = {400, 100, 620, 260, 560, 480, 240, 500, 180, 240};
             const Color c(240, 250, 90, 200);
             // A true result means the screen filled the polygon itself, so nothing more is
             // needed.
             if (screen->PolyFill(xy, 5, Rect(0, 0, kW, kH), c, DRAWMODE_NORMAL, 0, 0, true)) return;
             // The software screen fills no polygons itself: the same pixels as rows.
             auto spans = PolygonSpans(xy, 5, Rect(0, 0, kW, kH), 0, 0);
             screen->FillSpans(spans.data(), int(spans.size()), c, DRAWMODE_NORMAL);
         }},
        {"text", [&](Graphics& g, Image*) {
             SysFont font(nullptr, "SansSerif", 28);
             g.SetFont(&font);
             g.SetColor(Color(255, 255, 255));
             g.DrawString("Zomlix! 3D side by side", 120, 300);
             // The second string is drawn at alpha 160, so its glyphs blend with the backdrop.
             g.SetColor(Color(255, 200, 0, 160));
             g.DrawString("half-see-through text", 120, 360);
         }},
    };
    // Check uses EXPECT, so a mismatch in one scene still lets the later scenes run.
    for (const Scene& scene : scenes) Check(scene);
}

// Images are textures made once and sent again only when their pixels change; re-initialised or
// destroyed, their texture goes. Switching 3D off and on keeps the picture, and the cursor shown over
// it never lands in it.
TEST_F(ThreeDSideBySide, SwitchingKeepsTheFrameAndTexturesFollowTheirImages) {
    auto sprite = MakeSprite(64);
    // A copy of the sprite's pixels, to show that they survive ReInit.
    const std::vector<uint32_t> spriteBits(sprite->GetBits(), sprite->GetBits() + 64 * 64);
    D3DInterface* d3d = mHardware.GetD3D();
    Graphics g(mHardware.GetScreenImage());
    Backdrop(g);
    g.DrawImage(sprite.get(), 100, 100);
    // The first draw made the sprite's texture; this count is the baseline.
    const int uploads = d3d->GetUploadCount();
    g.DrawImage(sprite.get(), 300, 100);
    EXPECT_EQ(d3d->GetUploadCount(), uploads) << "unchanged pixels are not sent again";
    sprite->GetBits()[0] = 0xFF00FF00u;
    // BitsChanged marks the new pixels, so the next draw sends them exactly once.
    sprite->BitsChanged();
    g.DrawImage(sprite.get(), 500, 100);
    EXPECT_EQ(d3d->GetUploadCount(), uploads + 1);
    {
        auto passing = MakeSprite(16);
        // A second image while the sprite's texture still exists makes two textures.
        g.DrawImage(passing.get(), 10, 10);
        EXPECT_EQ(d3d->GetTextureCount(), 2u);
    }
    EXPECT_EQ(d3d->GetTextureCount(), 1u) << "a destroyed image's texture goes with it";
    // ReInit drops the sprite's texture, leaving none.
    sprite->ReInit();
    EXPECT_EQ(d3d->GetTextureCount(), 0u);
    EXPECT_EQ(sprite->mD3DData, nullptr);

    auto* screen = static_cast<MemoryImage*>(mHardware.GetScreenImage());
    const std::vector<uint32_t> frame(screen->GetBits(), screen->GetBits() + kW * kH);
    // (130, 110) lies in the first sprite at 100..163; (700, 5) is plain backdrop.
    EXPECT_NE(frame[110 * kW + 130], frame[5 * kW + 700]) << "the sprites are in the frame";
    mHardware.SetCursorImage(sprite.get());
    // The cursor sits over the first sprite when presented.
    mHardware.SetCursorPos(120, 120);
    EXPECT_TRUE(mHardware.Present());

    mHardware.Set3D(false);
    // Initialises again on the same window and size, with 3D off.
    ASSERT_EQ(mHardware.InitDisplay(mWindow.get(), kW, kH, true), RESULT_OK);
    EXPECT_EQ(mHardware.GetD3D(), nullptr);
    screen = static_cast<MemoryImage*>(mHardware.GetScreenImage());
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), screen->GetBits())) << "the frame survives 3D off";
    EXPECT_TRUE(mHardware.Present());

    mHardware.Set3D(true);
    ASSERT_EQ(mHardware.InitDisplay(mWindow.get(), kW, kH, true), RESULT_OK);
    ASSERT_NE(mHardware.GetD3D(), nullptr);
    EXPECT_TRUE(mHardware.Present());
    screen = static_cast<MemoryImage*>(mHardware.GetScreenImage());
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), screen->GetBits())) << "and 3D on again, cursor left out";
    // Putting back the one pixel changed earlier shows that the rest came through ReInit
    // unchanged.
    sprite->GetBits()[0] = spriteBits[0];
    EXPECT_TRUE(std::equal(spriteBits.begin(), spriteBits.end(), sprite->GetBits())) << "the image kept its pixels";
    // Detaches the cursor before the sprite is destroyed.
    mHardware.SetCursorImage(nullptr);
}

// A cel of a strip drawn filtered (stretched, turned) shows nothing of the cel beside it.
TEST_F(ThreeDSideBySide, FilteredCelsKeepToThemselves) {
    std::vector<uint32_t> px(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) px[size_t(y) * 32 + x] = x < 16 ? 0xFFFF0000u : 0xFF00FF00u;
    auto strip = Vexa::Test::MakeImage(32, 16, px);
    // Two cels across, each 16 x 16.
    strip->mNumCols = 2;
    Graphics g(mHardware.GetScreenImage());
    g.SetLinearBlend(true);
    g.SetFastStretch(false);
    g.SetColor(Color::Black());
    g.FillRect(0, 0, kW, kH);
    // The first cel stretched tenfold, to 160 x 160 at 100, 100.
    g.DrawImage(strip.get(), Rect(100, 100, 160, 160), Rect(0, 0, 16, 16));
    const Rect firstCel(0, 0, 16, 16);
    // The same cel turned about 400.5, 100.5, with firstCel limiting the draw to it.
    g.DrawImageRotated(strip.get(), 400.5f, 100.5f, 0.3, 8, 8, &firstCel);
    auto* screen = static_cast<MemoryImage*>(mHardware.GetScreenImage());
    const uint32_t* bits = screen->GetBits();
    int red = 0;
    // The scan covers both draws, with 10 pixels of margin around the stretched cel.
    for (int y = 90; y < 270; ++y)
        for (int x = 90; x < 440; ++x) {
            const uint32_t p = bits[y * kW + x];
            EXPECT_EQ(p & 0x00FF00u, 0u) << "green of the next cel at " << x << "," << y;
            if (((p >> 16) & 0xFF) > 200) ++red;
            // Stops at the first green pixel, so one fault gives one failure rather than
            // thousands.
            if (p & 0x00FF00u) return;
        }
    // Over 24,000 strongly red pixels are required; the stretched cel alone covers 25,600.
    EXPECT_GT(red, 160 * 150);
}

// Mesa's software rasteriser draws the test patterns right, yet is never recommended.
TEST_F(ThreeDSideBySide, TheCapabilityTestPassesOnMesaOnlyAsSupported) {
    GpuTestDevice device;
    // The store is given no backing.
    AppTest3DStore nowhere(nullptr);
    D3DTestResult result = D3DTester(device, nowhere, "/nonexistent", 16, 32, kW * kH * 4).Run();
    // An empty failure reason means every test pattern was drawn right.
    EXPECT_EQ(result.mFailureReason, "");
    EXPECT_TRUE(device.GetFacts().mSoftware) << device.GetFacts().mRenderer;
    // kSupported is expected even though the device reports itself in mSoftware as a software
    // renderer.
    EXPECT_EQ(result.mVerdict, ThreeDVerdict::kSupported);
}

} // namespace
} // namespace Vexa
