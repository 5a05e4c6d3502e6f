/*
 * Draws text with a platform Typeface straight into the pixels of a DDImage destination. The
 * constructor converts the point size to pixels with MulDivRound and opens the typeface.
 * DrawString then clips, places the baseline and blends each coverage value the typeface reports
 * into the destination. If the typeface fails to open, widths are 0 and nothing is drawn.
 */
#include "framework/graphics/SysFont.h"

#include <algorithm>
#include <cstdlib>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Typeface.h"

namespace Vexa {

int MulDivRound(int a, int b, int c) {
    // A zero divisor gives -1 without dividing.
    if (c == 0) return -1;
    long long num = static_cast<long long>(a) * b;
    // The magnitude is rounded in 64 bits, so a * b cannot overflow, and the sign is put back
    // after. For example, 10 pt at 96 dpi is (960 + 36) / 72 = 13, and -3 / 2 gives -2.
    long long q = (std::llabs(num) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(((num < 0) != (c < 0)) ? -q : q);
}

SysFont::SysFont(VexaAppBase* app, const std::string& faceName, int pointSize, int charSet, bool bold, bool italic,
                 bool underline, bool useDisplayDpi)
    : mApp(app), mFaceName(faceName), mPointSize(pointSize), mCharSet(charSet), mBold(bold), mItalic(italic),
      mUnderline(underline), mUseDisplayDpi(useDisplayDpi) {
    // Without display DPI, 96 is assumed; the ascent and height are set only when the typeface
    // opens.
    const int dpi = useDisplayDpi ? ScreenDpiY() : 96;
    mPixelSize = MulDivRound(pointSize, dpi, 72);
    mTypeface = Typeface::Open(faceName, mPixelSize, bold, italic);
    if (mTypeface) {
        mAscent = mTypeface->GetAscent();
        mHeight = mTypeface->GetHeight();
    }
}

// mTypeface is a unique_ptr, so the copy opens its own typeface with the same parameters, then
// takes the original's ascent and height.
SysFont::SysFont(const SysFont& other)
    : SysFont(other.mApp, other.mFaceName, other.mPointSize, other.mCharSet, other.mBold, other.mItalic,
              other.mUnderline, other.mUseDisplayDpi) {
    mAscent = other.mAscent;
    mHeight = other.mHeight;
}

SysFont::~SysFont() = default;

Font* SysFont::Duplicate() { return new SysFont(*this); }

int SysFont::StringWidth(const std::string& text) { return mTypeface ? mTypeface->MeasureText(text) : 0; }

void SysFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect& clip) {
    if (!g || !mTypeface) return;
    auto* dest = dynamic_cast<DDImage*>(g->GetDestImage());
    if (!dest) return;  // plain memory images have no surface to draw text on
    uint32_t* bits = dest->GetBits();
    if (!bits) return;
    const int w = dest->GetWidth(), h = dest->GetHeight();
    // Only the intersection of the image, the clip argument and the Graphics clip rectangle is
    // written; plot drops every point outside it.
    int x0 = std::max(0, clip.mX), y0 = std::max(0, clip.mY);
    int x1 = std::min(w, clip.mX + clip.mWidth), y1 = std::min(h, clip.mY + clip.mHeight);
    const Rect& gclip = g->GetClipRect();
    x0 = std::max(x0, gclip.mX);
    y0 = std::max(y0, gclip.mY);
    x1 = std::min(x1, gclip.mX + gclip.mWidth);
    y1 = std::min(y1, gclip.mY + gclip.mHeight);
    if (x0 >= x1 || y0 >= y1) return;

    // Text is opaque in the colour's red, green and blue; its alpha is not used.
    const uint32_t r = static_cast<uint32_t>(std::clamp(color.mRed, 0, 255));
    const uint32_t gr = static_cast<uint32_t>(std::clamp(color.mGreen, 0, 255));
    const uint32_t b = static_cast<uint32_t>(std::clamp(color.mBlue, 0, 255));
    auto plot = [&](int px, int py, uint8_t cov) {
        if (px < x0 || px >= x1 || py < y0 || py >= y1) return;
        uint32_t& d = bits[static_cast<size_t>(py) * w + px];
        const uint32_t a = cov, ia = 255 - cov;
        const uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        // Each channel becomes (colour * cov + old * (255 - cov)) / 255, e.g. red 255 over 0 at
        // cov 128 gives 128. The destination alpha byte is kept.
        d = (d & 0xFF000000u) | (((r * a + dr * ia) / 255) << 16) | (((gr * a + dg * ia) / 255) << 8) |
            ((b * a + db * ia) / 255);
    };
    const int left = static_cast<int>(x + g->mTransX);
    // The baseline lands at y + 1 plus the translation: with y = 20, mAscent = 12 and no
    // translation, top is 9 and baseline 21.
    const int top = static_cast<int>(y - mAscent + 1 + g->mTransY);
    const int baseline = top + mAscent;
    mTypeface->RenderText(text, left, baseline, plot);
    if (mUnderline) {
        const int width = mTypeface->MeasureText(text);
        // At least one row below the baseline, the measured width long, one full-coverage row per
        // unit of thickness.
        const int uy = baseline + std::max(1, mTypeface->GetUnderlinePosition());
        for (int t = 0; t < mTypeface->GetUnderlineThickness(); ++t)
            for (int px = left; px < left + width; ++px) plot(px, uy + t, 255);
    }
    dest->BitsChanged();
}

} // namespace Vexa
