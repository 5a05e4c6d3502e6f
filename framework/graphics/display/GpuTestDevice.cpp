/*
 * Does the capability test's drawing. Open makes a 64 x 32 screen image and a hidden accelerated
 * D3DInterface over it. GetFacts reads the renderer's information. RunPatterns draws one sequence
 * both in main memory and on the card, reads the card's result back and compares them channel by
 * channel. GetFacts and RunPatterns need a successful Open first; without it they give default
 * facts and false.
 */
#include "framework/graphics/display/GpuTestDevice.h"

#include <cstdlib>
#include <vector>

namespace Vexa {

namespace {

constexpr int kWidth = 64, kHeight = 32, kCell = 16;

// A cell of rising alpha across and changing colour down: every blending weight shows.
std::unique_ptr<MemoryImage> MakePattern() {
    std::vector<uint32_t> px(kCell * kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            px[size_t(y) * kCell + x] = (uint32_t(x * 17) << 24) | (uint32_t(y * 16) << 16) | (200u << 8) |
                                        uint32_t(255 - x * 16);
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(px.data(), kCell, kCell, true);
    return image;
}

// The drawing both paths make: normal, additive, modulated and a half-transparent fill.
struct Step {
    int mX, mY;
    Color mColor;
    int mMode;
};
// Four 16-pixel cells along the top row; the rows below keep the background except where the veil
// lies.
constexpr Step kSteps[] = {
    {0, 0, Color(255, 255, 255), DRAWMODE_NORMAL},
    {16, 0, Color(255, 255, 255), DRAWMODE_ADDITIVE},
    {32, 0, Color(255, 128, 64, 200), DRAWMODE_NORMAL},
    {48, 0, Color(255, 255, 255), DRAWMODE_NORMAL},
};
const Color kBackground(40, 80, 160);
const Rect kVeil(48, 0, 16, 32);
const Color kVeilColor(255, 255, 255, 128);

} // namespace

GpuTestDevice::GpuTestDevice() = default;

GpuTestDevice::~GpuTestDevice() {
    // The interface goes before the image it holds a pointer to.
    mD3D.reset();
    mScreen.reset();
}

bool GpuTestDevice::Open(std::string& error) {
    mScreen = std::make_unique<MemoryImage>(nullptr);
    mScreen->Create(kWidth, kHeight);
    mD3D = std::make_unique<D3DInterface>();
    if (mD3D->InitOffscreen(mScreen.get())) return true;
    error = "No accelerated renderer: " + mD3D->GetErrorText();
    // Dropped on failure, so GetFacts and RunPatterns report nothing.
    mD3D.reset();
    return false;
}

D3DDeviceFacts GpuTestDevice::GetFacts() {
    D3DDeviceFacts facts;
    if (!mD3D || !mD3D->GetRenderer()) return facts;
    const GpuInfo& info = mD3D->GetRenderer()->GetInfo();
    facts.mVendor = info.mVendor;
    facts.mRenderer = info.mRenderer.empty() ? info.mRendererName : info.mRenderer;
    facts.mVersion = info.mVersion;
    facts.mSoftware = info.mSoftware;
    facts.mFreeMemoryKB = info.mFreeMemoryKB;
    facts.mHasARGB8888 = info.mHasARGB8888;
    facts.mHasARGB4444 = info.mHasARGB4444;
    return facts;
}

bool GpuTestDevice::RunPatterns(std::string& error) {
    if (!mD3D) return false;
    auto pattern = MakePattern();
    MemoryImage expected(nullptr);
    expected.Create(kWidth, kHeight);
    expected.FillRect(Rect(0, 0, kWidth, kHeight), kBackground, DRAWMODE_NORMAL);
    mD3D->FillRect(Rect(0, 0, kWidth, kHeight), kBackground, DRAWMODE_NORMAL);
    for (const Step& step : kSteps) {
        expected.Blt(pattern.get(), step.mX, step.mY, Rect(0, 0, kCell, kCell), step.mColor, step.mMode);
        mD3D->Blt(pattern.get(), step.mX, step.mY, Rect(0, 0, kCell, kCell), step.mColor, step.mMode, false);
    }
    expected.FillRect(kVeil, kVeilColor, DRAWMODE_NORMAL);
    mD3D->FillRect(kVeil, kVeilColor, DRAWMODE_NORMAL);
    // Reads the target back into mScreen's pixels, which are compared below.
    mD3D->SyncScreenBits();
    // A failed call leaves the read-back pixels meaningless, so its reason is reported instead.
    if (mD3D->HadTrouble()) {
        error = mD3D->GetLastError();
        return false;
    }
    const uint32_t* want = expected.GetBits();
    const uint32_t* got = mScreen->GetBits();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = want[y * kWidth + x], q = got[y * kWidth + x];
            // Only the three low bytes are compared, not alpha; with tolerance 8, 120 against 128
            // passes and 120 against 129 fails.
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > kTolerance) {
                    // The additive cell is x 16 to 31 in the top 16 rows; a mismatch anywhere else
                    // is blamed on alpha blending.
                    error = x >= 16 && x < 32 && y < kCell ? "Additive blending test failed."
                                                          : "Alpha blending test failed.";
                    return false;
                }
        }
    return true;
}

} // namespace Vexa
