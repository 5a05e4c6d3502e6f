#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Image.h"
#include "framework/graphics/PixelFormat.h"

namespace Vexa {

class VexaAppBase;
class MemoryImage;

// Keeps a copy of images on the display side (textures) and hears when one goes stale: the image
// is re-initialised or destroyed.
class ImageCopyHolder {
public:
    virtual void ForgetImage(MemoryImage* image) = 0;

protected:
    ~ImageCopyHolder() = default;
};

// Written after the last pixel of every 32-bit pixel array, so an overrun shows.
inline constexpr uint32_t kBitsSentinel = 0x4BEEFADE;

// An image whose pixels live in main memory and are drawn in software. It is held in one of four
// forms, converted on demand: 32-bit ARGB bits; palettized (256-entry table + one index per pixel);
// native alpha data only (after the bits were purged); or empty. Native alpha data, RLAlpha and
// RLAdditive are caches that every pixel change throws away.
class MemoryImage : public Image {
public:
    MemoryImage();
    explicit MemoryImage(VexaAppBase* app);
    MemoryImage(const MemoryImage& other);
    ~MemoryImage() override;

    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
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

    virtual const uint32_t* GetNativeAlphaData(const PixelFormat& format);
    virtual const uint8_t* GetRLAlphaData();
    virtual const uint8_t* GetRLAdditiveData(const PixelFormat& format);
    virtual void PurgeBits();
    virtual void DeleteExtraBuffers();
    virtual void ReInit();
    virtual void ReleaseCaches();
    virtual bool Purge();
    virtual void BitsChanged();
    virtual void CommitBits();
    virtual void DeleteNativeData();
    virtual void Clear();
    virtual void SetBits(const uint32_t* bits, int width, int height, bool commit = true);
    virtual void Create(int width, int height);
    virtual uint32_t* GetBits();
    virtual void SetImageMode(bool hasTrans, bool hasAlpha);
    virtual void SetVolatile(bool isVolatile) { mIsVolatile = isVolatile; }
    virtual bool Palettize();

    bool HasBits() const { return mBits != nullptr; }
    bool IsPalettized() const { return mColorTable != nullptr; }
    bool HasNativeAlphaData() const { return !mNativeAlphaData.empty(); }
    // Whether a pixel change is pending a flag recomputation.
    bool HasBitsChanged() const { return mBitsChanged; }
    // The display format native data is packed in: the application's display, else 32-bit ARGB.
    PixelFormat GetDisplayFormat() const;

    std::unique_ptr<uint32_t[]> mBits;
    uint32_t mBitsChangedCount = 0;
    ImageCopyHolder* mD3DData = nullptr;  // who holds a texture of this image
    uint32_t mD3DFlags = 0;
    std::unique_ptr<uint32_t[]> mColorTable;
    std::unique_ptr<uint8_t[]> mColorIndices;
    bool mForcedMode = false;
    bool mHasTrans = false;
    bool mHasAlpha = false;
    bool mIsVolatile = false;
    bool mPurgeBits = false;
    bool mWantPal = false;
    std::vector<uint32_t> mNativeAlphaData;
    PixelFormat mNativeFormat;
    std::vector<uint8_t> mRLAlphaData;
    // Built with RLAlpha: 1 for each row whose pixels are all opaque, so whole rows are copied at once.
    std::vector<uint8_t> mOpaqueRows;
    std::vector<uint8_t> mRLAdditiveData;
    bool mBitsChanged = false;
    VexaAppBase* mApp = nullptr;

protected:
    // Allocates width x height + 1 words (zeroed) with the sentinel after the pixels.
    void AllocBits();
    void FreeBits() { mBits.reset(); }
    void FreePalette();
    // Pixel count as a size, zero for a degenerate size.
    size_t PixelCount() const;

private:
    void Register();
};

} // namespace Vexa
