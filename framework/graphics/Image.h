#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/Transform.h"

namespace Vexa {

// Timing of an image strip played as an animation. Copied deeply with the image; nothing in the
// drawing code interprets it.
struct AnimInfo {
    int mAnimType = 0;
    int mFrameDelay = 0;
    int mBeginDelay = 0;
    int mEndDelay = 0;
    std::vector<int> mPerFrameDelay;
    std::vector<int> mFrameMap;
};

// A span of one row for FillSpans: y, x, width.
struct Span {
    int mY = 0;
    int mX = 0;
    int mWidth = 0;
};

// A picture of a fixed size, possibly a grid of equally sized cells, with the table of drawing
// operations the drawing context forwards to. Every operation receives rectangles already clipped
// and in this image's own coordinates. The base draws nothing unless said.
class Image {
public:
    Image() = default;
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCelWidth() const { return mNumCols > 0 ? mWidth / mNumCols : mWidth; }
    int GetCelHeight() const { return mNumRows > 0 ? mHeight / mNumRows : mHeight; }
    Rect GetCelRect(int cel) const;
    Rect GetCelRect(int col, int row) const;
    void CopyAttributes(const Image& other);

    virtual bool PolyFill(const float* xy, int count, const Rect& clip, const Color& color, int drawMode,
                          int tx, int ty, bool convex);
    virtual void FillRect(const Rect& rect, const Color& color, int drawMode);
    // The outline covers (width + 1) x (height + 1) pixels.
    virtual void DrawRect(const Rect& rect, const Color& color, int drawMode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode);
    virtual void FillSpans(const Span* spans, int count, const Color& color, int drawMode);
    virtual void Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode);
    virtual void BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                      int drawMode);
    virtual void BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                            int drawMode, double angle, float centerX, float centerY);
    virtual void StretchBlt(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                            const Color& color, int drawMode, bool fast);
    virtual void BltMatrix(Image* src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                           int drawMode, const Rect& srcRect, bool blend);
    virtual void BltTriangles(Image* src, const TexturedTriangle* tris, int count, const Rect& clip,
                              const Color& color, int drawMode, float tx, float ty, bool blend);
    virtual void BltMirror(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode);
    virtual void StretchBltMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                  const Color& color, int drawMode, bool fast);

    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1;
    int mNumCols = 1;
    std::unique_ptr<AnimInfo> mAnimInfo;
    std::string mFilePath;
};

} // namespace Vexa
