#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;

namespace Vexa {

class PlatformWindow;

// One corner of the geometry handed to the GPU: position in target pixels (pixel edges at whole
// numbers), a colour that multiplies the texel (or is the colour, untextured) and texture
// coordinates as fractions of the texture's size.
struct GpuVertex {
    float mX = 0, mY = 0;
    uint8_t mR = 255, mG = 255, mB = 255, mA = 255;
    float mU = 0, mV = 0;
};

// How drawn pixels meet the target: replaced; source alpha over inverse source alpha; source colour
// weighted by source alpha added.
enum class GpuBlend { kReplace, kNormal, kAdditive };

// Facts of the driver behind an accelerated renderer.
struct GpuInfo {
    std::string mRendererName;  // SDL's renderer name ("opengl", "opengles2")
    std::string mVendor, mRenderer, mVersion;  // the GL strings
    bool mSoftware = false;     // a rasteriser that runs on the processor
    int mTotalMemoryKB = -1;    // -1: the driver does not tell
    int mFreeMemoryKB = -1;
    int mMaxTextureWidth = 0, mMaxTextureHeight = 0;
    bool mHasARGB8888 = false;
    bool mHasARGB4444 = false;
    bool mHasRGB565 = false;
};

using GpuTexture = SDL_Texture;

// A thin layer over SDL's accelerated renderer: textures of 32-bit ARGB pixels, a texture as render
// target, triangle geometry with blending, read-back and presenting a target texture letterboxed.
// Either borrows the renderer of a window or owns a hidden window of its own (for tests of the driver).
class GpuRenderer {
public:
    // The window's presenter is switched to an accelerated renderer; null (and the reason in error)
    // when there is none.
    static std::unique_ptr<GpuRenderer> ForWindow(PlatformWindow* window, std::string& error);
    // A hidden window with its own accelerated renderer.
    static std::unique_ptr<GpuRenderer> Offscreen(int width, int height, std::string& error);
    ~GpuRenderer();
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    const GpuInfo& GetInfo() const { return mInfo; }
    const std::string& GetLastError() const { return mLastError; }

    // Pixel layout of textures: 32-bit ARGB, 16-bit ARGB 4444, 16-bit RGB 565 (uploads convert).
    enum class Format { kARGB8888, kARGB4444, kRGB565 };
    GpuTexture* CreateTexture(int width, int height, Format format, bool target);
    void DestroyTexture(GpuTexture* texture);
    // Uploads 32-bit ARGB pixels (pitch in pixels) into a part of the texture.
    bool UpdateTexture(GpuTexture* texture, int x, int y, int width, int height, const uint32_t* argb, int pitch);
    void SetTextureLinear(GpuTexture* texture, bool linear);

    // Null for the window (or hidden window) itself.
    bool SetTarget(GpuTexture* target);
    // Drawing limited to a rectangle of the target; width 0 lifts the limit.
    bool SetClip(int x, int y, int width, int height);
    bool DrawTriangles(GpuTexture* texture, const GpuVertex* vertices, int count, GpuBlend blend);
    bool DrawPoints(const float* xy, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a, GpuBlend blend);
    // Waits until everything asked of the card is drawn.
    void Finish();
    // Reads a part of the current target as 32-bit ARGB pixels (pitch in pixels).
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb, int pitch);
    // Shows a texture of width x height scaled to fit the window between black bars; the target is the
    // window while it is drawn, and then is target again.
    bool PresentTexture(GpuTexture* texture, int width, int height, GpuTexture* restoreTarget);
    // Draws over what PresentTexture put in the window, before it is shown: used for the cursor.
    void SetOverlay(GpuTexture* texture, int x, int y, int width, int height);

private:
    GpuRenderer() = default;
    bool ReadInfo();
    bool Fail(const char* step);

    SDL_Renderer* mRenderer = nullptr;
    SDL_Window* mOwnWindow = nullptr;
    PlatformWindow* mWindow = nullptr;
    GpuInfo mInfo;
    std::string mLastError;
    GpuTexture* mOverlay = nullptr;
    int mOverlayX = 0, mOverlayY = 0, mOverlayW = 0, mOverlayH = 0;
};

} // namespace Vexa
