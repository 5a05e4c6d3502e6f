#pragma once

#include "framework/graphics/Image.h"

namespace Vexa {

// An image that draws nothing and answers one question about the requests it receives: did one of
// them paint every pixel of an area opaquely, so that nothing drawn before it there could show?
// It answers yes only for requests whose result there cannot depend on what lay below: opaque
// fills, and normal-mode blits and upright matrix drawings of opaque pixels with an opaque colour.
class CoverProbe : public Image {
public:
    CoverProbe(int width, int height, const Rect& area);

    bool Covered() const { return mCovered; }

    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void BltMatrix(Image* src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                   int drawMode, const Rect& srcRect, bool blend) override;

private:
    Rect mArea;
    bool mCovered = false;
};

} // namespace Vexa
