#pragma once

#include "framework/graphics/MemoryImage.h"

namespace Vexa {

class D3DInterface;
class NativeDisplay;

// An image that belongs to the display. Its "surface" is its own pixel memory, so drawing takes the
// memory path, except for the screen while 3D is on: then every drawing goes to the 3D interface,
// and the pixels in main memory are brought up to date whenever someone asks for them. It adds the
// mirrored blits that plain memory images lack and the surface management calls the application
// makes around display changes.
class DDImage : public MemoryImage {
public:
    explicit DDImage(NativeDisplay* display);
    DDImage(NativeDisplay* display, VexaAppBase* app);

    uint32_t* GetBits() override;
    bool PolyFill(const float* xy, int count, const Rect& clip, const Color& color, int drawMode, int tx, int ty,
                  bool convex) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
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
    void StretchBltMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                          const Color& color, int drawMode, bool fast) override;

    // Surface management: nothing lives outside main memory here, so the pixels are always current.
    virtual bool RestoreSurface() { return true; }
    virtual void ReleaseSurface() { ReInit(); }
    virtual bool RebuildSurface() { return true; }

    // The 3D interface this image's drawing goes to now, or null.
    D3DInterface* Active3D() const;

    NativeDisplay* mDisplay = nullptr;
    int mLockCount = 0;
};

} // namespace Vexa
