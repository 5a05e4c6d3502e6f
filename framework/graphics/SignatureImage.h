#pragma once

#include <cstdint>

#include "framework/graphics/Image.h"

namespace Vexa {

// An image that draws nothing: it folds every drawing request it receives (the operation, its
// geometry, colour and mode, and the source picture with its change count) into one number. Two
// passes that make the same requests of unchanged pictures give the same number, so a caller can
// learn whether drawing again would change a pixel without drawing.
class SignatureImage : public Image {
public:
    SignatureImage(int width, int height);

    uint64_t GetSignature() const { return mHash; }
    void Reset();

    bool PolyFill(const float* xy, int count, const Rect& clip, const Color& color, int drawMode, int tx, int ty,
                  bool convex) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void DrawRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void FillSpans(const Span* spans, int count, const Color& color, int drawMode) override;
    void Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
              int drawMode) override;
    void BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int drawMode, double angle, float centerX, float centerY) override;
    void StretchBlt(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                    int drawMode, bool fast) override;
    void BltMatrix(Image* src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                   int drawMode, const Rect& srcRect, bool blend) override;
    void BltTriangles(Image* src, const TexturedTriangle* tris, int count, const Rect& clip, const Color& color,
                      int drawMode, float tx, float ty, bool blend) override;
    void BltMirror(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void StretchBltMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                          int drawMode, bool fast) override;

private:
    void Mix(uint64_t v);
    void MixF(double v);
    void MixRect(const Rect& r);
    void MixColor(const Color& c, int drawMode);
    void MixSource(Image* src);
    void MixBlt(uint64_t op, Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode);
    void MixStretch(uint64_t op, Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                    const Color& color, int drawMode, bool fast);

    uint64_t mHash = 0;
};

} // namespace Vexa
