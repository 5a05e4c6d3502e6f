#include <algorithm>
#include <cstring>

#include "framework/graphics/Blend.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexa {

namespace {

// Narrows a blit to the parts that exist in both images, moving the source with the destination.
bool ClipBlit(const MemoryImage& dst, const MemoryImage& src, int& x, int& y, Rect& sr) {
    Rect s = sr.Intersection(Rect(0, 0, src.mWidth, src.mHeight));
    if (s.IsEmpty()) return false;
    x += s.mX - sr.mX;
    y += s.mY - sr.mY;
    Rect d = Rect(x, y, s.mWidth, s.mHeight).Intersection(Rect(0, 0, dst.mWidth, dst.mHeight));
    if (d.IsEmpty()) return false;
    sr = Rect(s.mX + (d.mX - x), s.mY + (d.mY - y), d.mWidth, d.mHeight);
    x = d.mX;
    y = d.mY;
    return true;
}

// Opaque destination, no colour: whole runs of the source's RLAlpha table are copied or skipped.
void BltRunsOntoOpaque(uint32_t* dbits, int dpitch, MemoryImage* src, int x, int y, const Rect& sr) {
    const uint8_t* rl = src->GetRLAlphaData();
    const bool rowFlags = src->mOpaqueRows.size() == size_t(src->mHeight);
    SourcePixels pixels(src);
    for (int row = 0; row < sr.mHeight; ++row) {
        const uint32_t* s = pixels.Row(sr.mX, sr.mY + row, sr.mWidth);
        const uint8_t* runs = rl + size_t(sr.mY + row) * src->mWidth + sr.mX;
        uint32_t* d = dbits + size_t(y + row) * dpitch + x;
        if (rowFlags && src->mOpaqueRows[sr.mY + row]) {
            std::memcpy(d, s, size_t(sr.mWidth) * sizeof(uint32_t));
            continue;
        }
        int i = 0;
        while (i < sr.mWidth) {
            int n = std::min<int>(runs[i], sr.mWidth - i);
            uint32_t a = s[i] >> 24;
            if (a == 255) {
                // A run longer than 255 pixels goes on past this stretch when the stretch's last byte is
                // not 1: copy the whole run in one go.
                while (i + n < sr.mWidth && runs[i + n - 1] > 1) n += std::min<int>(runs[i + n], sr.mWidth - i - n);
                std::memcpy(d + i, s + i, size_t(n) * sizeof(uint32_t));
            } else if (a != 0) {
                BlendRowOntoOpaque(d + i, s + i, n);
            }
            i += n;
        }
    }
}

// Additive: runs whose premultiplied colour is black add nothing and are skipped. Under the
// alpha-weighted rules and with 8 bits per channel in the display format such a pixel adds exactly
// nothing (c * a >> 8 is no more than c * (a + 1) >> 8, and a colour only scales c down); there a row
// is drawn whole after its leading black run: walking the runs costs more, in table reads and
// mispredicted branches, than drawing the few black pixels between and after the coloured ones.
void BltAdditive(uint32_t* dbits, int dpitch, MemoryImage* src, int x, int y, const Rect& sr,
                 const PixelPainter& painter, const PixelFormat& format) {
    const bool wholeRows = painter.GetRule() != PixelPainter::kAdd && format.mRedBits == 8 &&
                           format.mGreenBits == 8 && format.mBlueBits == 8;
    const uint8_t* rl = src->GetRLAdditiveData(format);
    const uint32_t* native = src->GetNativeAlphaData(format);
    bool palettized = src->IsPalettized();
    auto black = [&](size_t at) {
        return ((palettized ? native[src->mColorIndices[at]] : native[at]) & 0xFFFFFF) == 0;
    };
    SourcePixels pixels(src);
    for (int row = 0; row < sr.mHeight; ++row) {
        const uint32_t* s = pixels.Row(sr.mX, sr.mY + row, sr.mWidth);
        size_t at = size_t(sr.mY + row) * src->mWidth + sr.mX;
        const uint8_t* runs = rl + at;
        uint32_t* d = dbits + size_t(y + row) * dpitch + x;
        int i = 0;
        while (i < sr.mWidth) {
            int n = std::min<int>(runs[i], sr.mWidth - i);
            if (black(at + i)) {
                // A run longer than a byte counts goes on where its last counted pixel is not 1.
                while (i + n < sr.mWidth && runs[i + n - 1] > 1) n += std::min<int>(runs[i + n], sr.mWidth - i - n);
            } else {
                if (wholeRows) n = sr.mWidth - i;
                painter.PutRow(d + i, s + i, n);
            }
            i += n;
        }
    }
}

} // namespace

void MemoryImage::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this) return;
    Rect sr = srcRect;
    if (!ClipBlit(*this, *src, x, y, sr)) return;
    uint32_t* dbits = GetBits();
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans);
    switch (painter.GetRule()) {
    case PixelPainter::kOntoOpaque: BltRunsOntoOpaque(dbits, mWidth, src, x, y, sr); break;
    case PixelPainter::kAdd:
    case PixelPainter::kAddAlpha:
    case PixelPainter::kAddColored: BltAdditive(dbits, mWidth, src, x, y, sr, painter, GetDisplayFormat()); break;
    default: {
        SourcePixels pixels(src);
        for (int row = 0; row < sr.mHeight; ++row) {
            const uint32_t* s = pixels.Row(sr.mX, sr.mY + row, sr.mWidth);
            uint32_t* d = dbits + size_t(y + row) * mWidth + x;
            painter.PutRow(d, s, sr.mWidth);
        }
    }
    }
    BitsChanged();
}

} // namespace Vexa
