/*
 * Picks one blending rule per drawing call and applies it per pixel or per row, taking AVX2
 * versions of the rows where the processor has AVX2. The constructor settles the rule from the
 * clamped colour, the draw mode and the destination's flags. PutRow then dispatches on that rule
 * for each row, and the modulated rule first asks whether the destination row is opaque to take a
 * simpler blend. BlendRowOntoOpaque and FillRowOntoOpaque are standalone rows, each built in a
 * plain and an AVX2 version from one body.
 */
#include "framework/graphics/PixelPainter.h"

#include <algorithm>

#include "framework/graphics/AdditiveRows.h"
#include "framework/graphics/CpuDispatch.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/ModulatedRow.h"
#include "framework/graphics/OverRow.h"

#if VEXA_AVX2_DISPATCH
#include <immintrin.h>
#endif

namespace Vexa {

Color ClampColor(const Color& c) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return Color(clamp(c.mRed), clamp(c.mGreen), clamp(c.mBlue), clamp(c.mAlpha));
}

PixelPainter::PixelPainter(MemoryImage* dest, const Color& color, int drawMode, bool sourceHasAlpha,
                           bool destAlphaUnlessForced)
    : mColor(ClampColor(color)), mAddColor(mColor), mOver(GetOverTable()) {
    // Additive drawing never looks at the destination: a tinted colour takes the coloured rule,
    // and white chooses by whether the source alpha must weight it.
    if (drawMode == DRAWMODE_ADDITIVE) {
        if (!mColor.IsWhite()) mRule = kAddColored;
        else mRule = sourceHasAlpha ? kAddAlpha : kAdd;
        return;
    }
    // Any non-white colour, whatever its alpha, takes the modulated rule before the destination is
    // considered.
    if (!mColor.IsWhite()) {
        mRule = kModulated;
        return;
    }
    if (destAlphaUnlessForced) {
        // Judged by the image's flags alone, without CommitBits: onto-opaque only when the image
        // is forced and has neither transparency nor alpha.
        mRule = (dest->mForcedMode && !dest->mHasTrans && !dest->mHasAlpha) ? kOntoOpaque : kOver;
        return;
    }
    // CommitBits runs before the flags are read; onto-opaque is chosen only when the image reports
    // neither transparency nor alpha.
    dest->CommitBits();
    mRule = (!dest->mHasTrans && !dest->mHasAlpha) ? kOntoOpaque : kOver;
}

namespace {

VEXA_ALWAYS_INLINE bool RowOpaque(const uint32_t* d, int n) {
    uint32_t opaque = 0xFF;
    // ANDs every alpha byte together, so one alpha below 255 clears a bit; an empty row counts as
    // opaque.
    for (int i = 0; i < n; ++i) opaque &= d[i] >> 24;
    return opaque == 0xFF;
}

#if VEXA_AVX2_DISPATCH
// The same question eight pixels at a time: asked before every modulated row, it cost nearly as much
// as the blending of the row itself when asked one pixel at a time.
VEXA_TARGET_AVX2 bool RowOpaqueAvx2(const uint32_t* d, int n) {
    __m256i all = _mm256_set1_epi32(-1);
    int i = 0;
    // Full groups of eight are ANDed into one vector; fewer than eight leftover pixels go to
    // RowOpaque.
    for (; i + 8 <= n; i += 8) all = _mm256_and_si256(all, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i)));
    const __m256i alpha = _mm256_srli_epi32(all, 24);
    // movemask is -1 only when all eight lanes have alpha 255; with under eight pixels the
    // all-ones start passes and only the scalar check decides.
    const bool vectorOpaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(0xFF))) == -1;
    return vectorOpaque && RowOpaque(d + i, n - i);
}
#else
bool RowOpaqueAvx2(const uint32_t* d, int n) { return RowOpaque(d, n); }
#endif

} // namespace

// Called by both PutRowPlain and PutRowAvx2, so both share these loops.
VEXA_ALWAYS_INLINE void PixelPainter::PutRowBody(uint32_t* d, const uint32_t* s, int n) const {
    switch (mRule) {
    case kOntoOpaque:
        for (int i = 0; i < n; ++i) {
            uint32_t a = s[i] >> 24;
            // Opaque source pixels are copied, transparent ones skipped; only the rest pay for the
            // blend.
            if (a == 255) d[i] = s[i];
            else if (a != 0) d[i] = BlendOntoOpaque(d[i], s[i], a);
        }
        break;
    case kOver:
        for (int i = 0; i < n; ++i) {
            uint32_t a = s[i] >> 24;
            // Transparent source pixels leave the destination untouched; the rest go through the
            // over blend with the table in mOver.
            if (a != 0) d[i] = BlendOverFast(mOver, d[i], s[i], a);
        }
        break;
    case kModulated: {
        // Over a row of opaque pixels the rule is simpler, so whole rows go several pixels at a time.
        if (RowOpaque(d, n)) {
            for (int i = 0; i < n; ++i) d[i] = BlendModulatedOntoOpaque(d[i], s[i], mColor);
            break;
        }
        // Colour alpha 128 with source alpha 255 gives x = 32640 and effective alpha (32640 + 1 +
        // 127) >> 8 = 128.
        for (int i = 0; i < n; ++i) d[i] = BlendModulatedFast(mOver, d[i], s[i], mColor, EffectiveAlpha(s[i] >> 24));
        break;
    }
    case kAdd:
        // kAdd and kAddAlpha both use AddPixel and differ only in its flag, which the constructor
        // chose from sourceHasAlpha.
        for (int i = 0; i < n; ++i) d[i] = AddPixel(d[i], s[i], false);
        break;
    case kAddAlpha:
        for (int i = 0; i < n; ++i) d[i] = AddPixel(d[i], s[i], true);
        break;
    case kAddColored:
        // mAddColor was built from the clamped colour in the constructor.
        for (int i = 0; i < n; ++i) d[i] = AddPixelColored(d[i], s[i], mAddColor);
        break;
    }
}

// Built for AVX2 as well where the processor has it; the integer results are the same either way.
void PixelPainter::PutRow(uint32_t* d, const uint32_t* s, int n) const {
    // The processor is asked once per row, not per pixel.
    if (CpuHasAvx2()) PutRowAvx2(d, s, n);
    else PutRowPlain(d, s, n);
}

// The over, modulated and additive rules have hand-written rows; the others are left to the compiler.
VEXA_TARGET_AVX2 void PixelPainter::PutRowAvx2(uint32_t* d, const uint32_t* s, int n) const {
    switch (mRule) {
    case kOver: OverRowAvx2(d, s, n); break;
    case kModulated:
        // Only a fully opaque row takes the vector modulated path; otherwise PutRowBody runs and
        // asks RowOpaque again.
        if (RowOpaqueAvx2(d, n)) ModulatedOntoOpaqueRowAvx2(d, s, n, mColor);
        else PutRowBody(d, s, n);
        break;
    case kAdd: AddRowAvx2(d, s, n); break;
    case kAddAlpha: AddAlphaRowAvx2(d, s, n); break;
    case kAddColored: AddColoredRowAvx2(d, s, n, mAddColor); break;
    // kOntoOpaque has no hand-written row and goes through PutRowBody built for AVX2.
    default: PutRowBody(d, s, n); break;
    }
}
void PixelPainter::PutRowPlain(uint32_t* d, const uint32_t* s, int n) const { PutRowBody(d, s, n); }

namespace {

VEXA_ALWAYS_INLINE void BlendRowOntoOpaqueBody(uint32_t* d, const uint32_t* s, int n) {
    // Unlike kOntoOpaque in PutRowBody, no alpha test is made here.
    for (int i = 0; i < n; ++i) d[i] = BlendOntoOpaque(d[i], s[i], s[i] >> 24);
}
VEXA_TARGET_AVX2 void BlendRowOntoOpaqueAvx2(uint32_t* d, const uint32_t* s, int n) { BlendRowOntoOpaqueBody(d, s, n); }
void BlendRowOntoOpaquePlain(uint32_t* d, const uint32_t* s, int n) { BlendRowOntoOpaqueBody(d, s, n); }

VEXA_ALWAYS_INLINE void FillRowOntoOpaqueBody(uint32_t* d, uint32_t color, uint32_t sa, int n) {
    const uint32_t iw = 256 - sa;
    // The colour's share is computed once for the row, blue and red multiplied together in one
    // step and green apart: sa = 128 and channel 200 give (200 * 128) >> 8 = 100.
    const uint32_t srb = (((color & 0xFF00FF) * sa) >> 8) & 0xFF00FF, sg = (((color & 0xFF00) * sa) >> 8) & 0xFF00;
    for (int i = 0; i < n; ++i) {
        uint32_t p = d[i];
        // Each destination channel is scaled by 256 - sa and added; with sa = 128 and a
        // destination channel of 50 the result is 100 + 25 = 125, and alpha is set to 255.
        d[i] = 0xFF000000u | (srb + ((((p & 0xFF00FF) * iw) >> 8) & 0xFF00FF)) | (sg + ((((p & 0xFF00) * iw) >> 8) & 0xFF00));
    }
}
VEXA_TARGET_AVX2 void FillRowOntoOpaqueAvx2(uint32_t* d, uint32_t color, uint32_t sa, int n) {
    FillRowOntoOpaqueBody(d, color, sa, n);
}
void FillRowOntoOpaquePlain(uint32_t* d, uint32_t color, uint32_t sa, int n) { FillRowOntoOpaqueBody(d, color, sa, n); }

} // namespace

void BlendRowOntoOpaque(uint32_t* d, const uint32_t* s, int n) {
    // Both versions run the same body; CpuHasAvx2 picks one per call.
    if (CpuHasAvx2()) BlendRowOntoOpaqueAvx2(d, s, n);
    else BlendRowOntoOpaquePlain(d, s, n);
}

void FillRowOntoOpaque(uint32_t* d, uint32_t color, uint32_t sa, int n) {
    if (CpuHasAvx2()) FillRowOntoOpaqueAvx2(d, color, sa, n);
    else FillRowOntoOpaquePlain(d, color, sa, n);
}

} // namespace Vexa
