#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <map>
#include <tuple>

#include "framework/graphics/MemoryImage.h"
#include "framework/platform/GpuRenderer.h"

namespace Vexa {

class PlatformWindow;

// Draws the screen on the graphics card: the screen is a target texture, every image drawn onto it
// becomes a texture of its own (made when first drawn, uploaded again only when its pixels changed,
// dropped when the image is re-initialised), fills, lines and polygons become triangles. Normal mode
// blends source alpha over inverse source alpha, additive mode adds the source colour weighted by its
// alpha; a colour other than opaque white multiplies every texel.
//
// Coordinates follow the software path: pixel (x, y) covers [x, x+1) x [y, y+1).
class D3DInterface final : public ImageCopyHolder {
public:
    D3DInterface();
    ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // The window's renderer and a target of width x height that stands for the screen image. False
    // with the reason in GetErrorText.
    bool Init(PlatformWindow* window, MemoryImage* screen);
    // The same on a hidden window of its own (the capability test, tests).
    bool InitOffscreen(MemoryImage* screen);
    const std::string& GetErrorText() const { return mErrorText; }
    GpuRenderer* GetRenderer() const { return mGpu.get(); }
    MemoryImage* GetScreen() const { return mScreen; }

    void FillRect(const Rect& rect, const Color& color, int drawMode);
    void ClearRect(const Rect& rect);
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode);
    void FillSpans(const Span* spans, int count, const Color& color, int drawMode);
    bool PolyFill(const float* xy, int count, const Rect& clip, const Color& color, int drawMode, int tx, int ty,
                  bool convex);
    void Blt(MemoryImage* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode, bool mirror);
    void BltRotated(MemoryImage* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int drawMode, double angle, float centerX, float centerY);
    void StretchBlt(MemoryImage* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                    int drawMode, bool fast, bool mirror);
    void BltMatrix(MemoryImage* src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                   int drawMode, const Rect& srcRect, bool blend);
    void BltTriangles(MemoryImage* src, const TexturedTriangle* tris, int count, const Rect& clip, const Color& color,
                      int drawMode, float tx, float ty, bool blend);

    // The screen image's pixels are about to be read or written in main memory: the target is read
    // back into them when it is newer, and they are sent to the target again before the next drawing.
    void SyncScreenBits();
    // Waits until the card has drawn everything asked of it (for measuring).
    void Finish() {
        if (mGpu) mGpu->Finish();
    }
    // Shows the target in the window, with the cursor image (if any) over it at (x, y).
    bool Present(MemoryImage* cursor, int cursorX, int cursorY);

    void ForgetImage(MemoryImage* image) override;
    size_t GetTextureCount() const { return mTextures.size(); }
    int64_t GetTextureBytes() const;
    // How many times image pixels were sent to the card (for checking the cache).
    int GetUploadCount() const { return mUploads; }
    // The last failed call as "step: reason", and whether any failed since Init.
    const std::string& GetLastError() const { return mLastError; }
    bool HadTrouble() const { return mTrouble; }

private:
    struct Texture {
        GpuTexture* mTexture = nullptr;
        uint32_t mChangeCount = 0;
        int mWidth = 0, mHeight = 0;
    };
    // An image, or a part of it: filtered drawing of one cel of a strip gets a texture of that cel
    // alone, so its edges never blend with the neighbouring cels.
    struct Key {
        MemoryImage* mImage;
        int mX, mY, mWidth, mHeight;
        bool operator<(const Key& o) const {
            return std::tie(mImage, mX, mY, mWidth, mHeight) < std::tie(o.mImage, o.mX, o.mY, o.mWidth, o.mHeight);
        }
    };
    bool Start(std::unique_ptr<GpuRenderer> gpu, MemoryImage* screen);
    GpuTexture* TextureFor(MemoryImage* image);
    GpuTexture* TextureFor(MemoryImage* image, const Rect& part);
    bool Upload(MemoryImage* image, const Rect& part, Texture& texture);
    // Before any drawing: the screen's pixels go to the target if they were handed out.
    bool BeginDraw(const Rect& clip);
    // Two triangles over the quad with corners TL, TR, BL, BR (positions in target pixels) showing
    // the part (u0, v0)-(u1, v1) of the source.
    void DrawQuad(MemoryImage* src, const float* px, const float* py, float u0, float v0, float u1, float v1,
                  const Rect& clip, const Color& color, int drawMode, bool linear);
    void DrawSolid(const GpuVertex* vertices, int count, int drawMode);
    void Note(bool ok);

    std::unique_ptr<GpuRenderer> mGpu;
    GpuTexture* mTarget = nullptr;
    MemoryImage* mScreen = nullptr;
    int mWidth = 0, mHeight = 0;
    std::map<Key, Texture> mTextures;
    bool mTargetNewer = false;   // drawn on the card since the pixels were last read back
    bool mBitsHandedOut = true;  // main memory may hold changes the target lacks
    int mUploads = 0;
    std::string mErrorText;
    std::string mLastError;
    bool mTrouble = false;
};

} // namespace Vexa
