/*
 * Declares the drawing context: a GraphicsState that holds the destination image, offset, clip,
 * colour, font and switches, plus draw calls that range from rectangles and lines to images,
 * transforms and textured triangles. Callers change colour, mode and switches through plain
 * setters, move the origin with Translate, and narrow output with ClipRect. mStateStack is a stack
 * of GraphicsState values that PushState and PopState work on. TX and TY are the private helpers
 * that offset integer coordinates, and ImageColor gives the tint used for images.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/graphics/GraphicsState.h"
#include "framework/graphics/ImageTransform.h"
#include "framework/graphics/Transform.h"

namespace Vexa {

// The context every draw handler receives: adds the translation, clips, picks the colour and hands
// the request to the destination image. It never touches pixels itself.
class Graphics : public GraphicsState {
public:
    Graphics();
    explicit Graphics(Image* dest);
    // Copies the whole state; the copy starts with an empty stack.
    Graphics(const Graphics& other);
    // Assignment is deleted, so a context can only be duplicated through the copy constructor or
    // Create.
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // A new copy of this context, owned by the caller.
    Graphics* Create() const { return new Graphics(*this); }

    void SetColor(const Color& c) { mColor = c; }
    const Color& GetColor() const { return mColor; }
    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetDrawMode(int mode) { mDrawMode = mode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool on) { mColorizeImages = on; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool on) { mFastStretch = on; }
    bool GetFastStretch() const { return mFastStretch; }
    void SetLinearBlend(bool on) { mLinearBlend = on; }
    bool GetLinearBlend() const { return mLinearBlend; }
    Image* GetDestImage() const { return mDestImage; }

    // The offset accumulates as float. Calls add up, so Translate(5, 0) twice moves later drawing
    // 10 pixels right.
    void Translate(int dx, int dy) {
        mTransX += float(dx);
        mTransY += float(dy);
    }
    void ClipRect(int x, int y, int w, int h);
    void ClearClipRect();
    const Rect& GetClipRect() const { return mClipRect; }
    void PushState();
    void PopState();
    size_t GetStateDepth() const { return mStateStack.size(); }

    void FillRect(int x, int y, int w, int h);
    // Forwards the rectangle's fields unchanged to the integer overload.
    void FillRect(const Rect& r) { FillRect(r.mX, r.mY, r.mWidth, r.mHeight); }
    void DrawRect(int x, int y, int w, int h);
    void DrawRect(const Rect& r) { DrawRect(r.mX, r.mY, r.mWidth, r.mHeight); }
    void ClearRect(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);

    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const Rect& srcRect);
    void DrawImage(Image* image, int x, int y, int w, int h);
    void DrawImage(Image* image, const Rect& destRect, const Rect& srcRect);
    void DrawImageMirror(Image* image, int x, int y, const Rect& srcRect, bool mirror = true);
    void DrawImageMirror(Image* image, int x, int y, bool mirror = true);
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const Rect& srcRect);
    void DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY,
                          const Rect* srcRect = nullptr);
    void DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y);
    void DrawImageTransform(Image* image, const ImageTransform& transform, const Rect& srcRect, float x, float y);
    void DrawTrianglesTex(Image* image, const TexturedTriangle* tris, int count);
    // Nine-cell drawing: corners unscaled, edges and centre repeated to fill the destination.
    void DrawImageBox(const Rect& srcRect, const Rect& destRect, Image* image);
    void DrawImageBox(const Rect& destRect, Image* image);

    void DrawString(const std::string& text, int x, int y);

private:
    // Images are drawn untinted (white) unless colorizing is on; ImageFont turns it on so each
    // glyph takes its command colour.
    Color ImageColor() const { return mColorizeImages ? mColor : Color::White(); }
    // The sum is truncated toward zero, not rounded: x = 1 with an offset of -1.5 gives -0.5,
    // which becomes 0; x = -5 with an offset of 2 gives -3.
    int TX(int x) const { return int(float(x) + mTransX); }
    int TY(int y) const { return int(float(y) + mTransY); }

    // GetStateDepth reports the size of this vector.
    std::vector<GraphicsState> mStateStack;
};

} // namespace Vexa
