/*
 * Folds each drawing request into the 64-bit mHash instead of drawing it: every public method
 * mixes its own operation code first and then its arguments in a fixed order through Mix, the only
 * step that changes the hash. MixF, MixRect, MixColor and MixSource turn doubles, rectangles,
 * colours and source pictures into 64-bit words for Mix. MixBlt and MixStretch give the plain and
 * mirrored blits one shared argument order. Reset must be called between passes whose signatures
 * are compared, or the hash carries over from the last pass.
 */
#include "framework/graphics/SignatureImage.h"

#include <cstring>

#include "framework/graphics/MemoryImage.h"

namespace Vexa {

namespace {

// Starting value of mHash, which Reset restores.
constexpr uint64_t kSeed = 0x6A09E667F3BCC908ull;

// Numbered from 1, and each request mixes its code first. FillRect and DrawRect, or Blt and
// BltMirror, therefore give different hashes for the same arguments.
enum Op : uint64_t { kPoly = 1, kFill, kRect, kClear, kLine, kSpans, kBlt, kBltF, kRotated, kStretch, kMatrix,
                     kTriangles, kMirror, kStretchMirror };

} // namespace

SignatureImage::SignatureImage(int width, int height) {
    mWidth = width;
    mHeight = height;
    Reset();
}

void SignatureImage::Reset() { mHash = kSeed; }

void SignatureImage::Mix(uint64_t v) {
    // XOR the word in, multiply by a fixed odd constant, then fold the high bits down with the
    // shift. Each step starts from the previous hash, so the same words in another order generally
    // give another signature.
    uint64_t h = (mHash ^ v) * 0x9E3779B97F4A7C15ull;
    mHash = h ^ (h >> 31);
}

void SignatureImage::MixF(double v) {
    uint64_t bits;
    // The bit pattern is hashed, not the value, so 0.0 and -0.0 give different words; floats are
    // widened to double first.
    std::memcpy(&bits, &v, sizeof bits);
    Mix(bits);
}

void SignatureImage::MixRect(const Rect& r) {
    // Two 32-bit fields per word, the first in the high half. The uint32_t cast keeps a negative
    // field, e.g. mY = -1 as 0xFFFFFFFF, from spreading its sign into the other half.
    Mix((uint64_t(uint32_t(r.mX)) << 32) | uint32_t(r.mY));
    Mix((uint64_t(uint32_t(r.mWidth)) << 32) | uint32_t(r.mHeight));
}

void SignatureImage::MixColor(const Color& c, int drawMode) {
    Mix((uint64_t(uint32_t(c.mRed)) << 32) | uint32_t(c.mGreen));
    Mix((uint64_t(uint32_t(c.mBlue)) << 32) | uint32_t(c.mAlpha));
    Mix(uint64_t(uint32_t(drawMode)));
}

// The picture by identity and by how often its pixels have changed.
void SignatureImage::MixSource(Image* src) {
    // The address comes first, so identical pixels in another picture still count as a different
    // source; a null source adds only this word.
    Mix(uint64_t(reinterpret_cast<uintptr_t>(src)));
    if (!src) return;
    Mix((uint64_t(uint32_t(src->mWidth)) << 32) | uint32_t(src->mHeight));
    // The change count makes a pass that draws from altered MemoryImage pixels give a new
    // signature; other pictures are judged by address and size alone.
    if (auto* memory = dynamic_cast<MemoryImage*>(src)) Mix(memory->mBitsChangedCount);
}

bool SignatureImage::PolyFill(const float* xy, int count, const Rect& clip, const Color& color, int drawMode, int tx,
                              int ty, bool convex) {
    Mix(kPoly);
    // A null xy mixes no coordinates, the same as a count of 0.
    for (int i = 0; xy && i < 2 * count; ++i) MixF(xy[i]);
    MixRect(clip);
    MixColor(color, drawMode);
    Mix((uint64_t(uint32_t(tx)) << 32) | uint32_t(ty));
    Mix(convex);
    return false;  // as a software image: not supported, so callers fall back the same way
}

void SignatureImage::FillRect(const Rect& rect, const Color& color, int drawMode) {
    Mix(kFill);
    MixRect(rect);
    MixColor(color, drawMode);
}

void SignatureImage::DrawRect(const Rect& rect, const Color& color, int drawMode) {
    Mix(kRect);
    MixRect(rect);
    MixColor(color, drawMode);
}

void SignatureImage::ClearRect(const Rect& rect) {
    Mix(kClear);
    MixRect(rect);
}

void SignatureImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    Mix(kLine);
    for (double v : {x1, y1, x2, y2}) MixF(v);
    MixColor(color, drawMode);
}

void SignatureImage::FillSpans(const Span* spans, int count, const Color& color, int drawMode) {
    Mix(kSpans);
    // Each span is hashed as a rectangle one pixel high on its row.
    for (int i = 0; spans && i < count; ++i) MixRect(Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1));
    MixColor(color, drawMode);
}

void SignatureImage::Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    MixBlt(kBlt, src, x, y, srcRect, color, drawMode);
}

void SignatureImage::MixBlt(uint64_t op, Image* src, int x, int y, const Rect& srcRect, const Color& color,
                            int drawMode) {
    // Blt and BltMirror share this order and differ only in op.
    Mix(op);
    MixSource(src);
    Mix((uint64_t(uint32_t(x)) << 32) | uint32_t(y));
    MixRect(srcRect);
    MixColor(color, drawMode);
}

void SignatureImage::BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                          int drawMode) {
    Mix(kBltF);
    MixSource(src);
    MixF(x);
    MixF(y);
    MixRect(srcRect);
    MixRect(clip);
    MixColor(color, drawMode);
}

void SignatureImage::BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip,
                                const Color& color, int drawMode, double angle, float centerX, float centerY) {
    Mix(kRotated);
    MixSource(src);
    for (double v : {double(x), double(y), angle, double(centerX), double(centerY)}) MixF(v);
    MixRect(srcRect);
    MixRect(clip);
    MixColor(color, drawMode);
}

void SignatureImage::StretchBlt(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                const Color& color, int drawMode, bool fast) {
    MixStretch(kStretch, src, destRect, srcRect, clip, color, drawMode, fast);
}

void SignatureImage::MixStretch(uint64_t op, Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                const Color& color, int drawMode, bool fast) {
    Mix(op);
    MixSource(src);
    MixRect(destRect);
    MixRect(srcRect);
    MixRect(clip);
    MixColor(color, drawMode);
    Mix(fast);
}

void SignatureImage::BltMatrix(Image* src, float x, float y, const Matrix3& matrix, const Rect& clip,
                               const Color& color, int drawMode, const Rect& srcRect, bool blend) {
    Mix(kMatrix);
    MixSource(src);
    MixF(x);
    MixF(y);
    for (const auto& row : matrix.m)
        for (float v : row) MixF(v);
    MixRect(clip);
    MixColor(color, drawMode);
    MixRect(srcRect);
    Mix(blend);
}

void SignatureImage::BltTriangles(Image* src, const TexturedTriangle* tris, int count, const Rect& clip,
                                  const Color& color, int drawMode, float tx, float ty, bool blend) {
    Mix(kTriangles);
    MixSource(src);
    for (int i = 0; tris && i < count; ++i)
        for (const TriVertex& v : tris[i].mVertex)
            for (float f : {v.x, v.y, v.u, v.v}) MixF(f);
    MixRect(clip);
    MixColor(color, drawMode);
    MixF(tx);
    MixF(ty);
    Mix(blend);
}

void SignatureImage::BltMirror(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    MixBlt(kMirror, src, x, y, srcRect, color, drawMode);
}

void SignatureImage::StretchBltMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                      const Color& color, int drawMode, bool fast) {
    MixStretch(kStretchMirror, src, destRect, srcRect, clip, color, drawMode, fast);
}

} // namespace Vexa
