// How the main window shows the software picture. A GPU takes it as a texture and scales it for
// free; where OpenGL is only a software rasteriser (a machine without a GPU driver, a virtual
// display), its texture upload, clear and filtered full-screen quad cost more CPU than the drawing
// itself, so the picture is copied straight into the window's surface instead. Either way only the
// part that changed since the last present is copied and sent to the display.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/platform/ChangedRect.h"
#include "framework/platform/FitRect.h"
#include "framework/platform/GpuDevice.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/PresentedCopy.h"

namespace Vexa {

namespace {

// The OpenGL renderer's name, asked of the context the SDL renderer made current.
const char* GLRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGLRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return nullptr;
    return reinterpret_cast<const char*>(getString(kGLRenderer));
}

bool RendererIsSoftwareGL(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    return IsSoftwareRasterizer(GLRendererName());
}

} // namespace

void PlatformWindow::ChoosePresenter() {
    // VEXA_PRESENT=surface or =renderer overrides the choice (for measuring one against the other).
    const char* forced = std::getenv("VEXA_PRESENT");
    const bool forceSurface = forced && std::strcmp(forced, "surface") == 0;
    const bool forceRenderer = forced && std::strcmp(forced, "renderer") == 0;
    // Without a graphics device OpenGL could only be a software rasteriser: it is not even loaded.
    if (!forceSurface && (forceRenderer || HasGpuDevice())) {
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED);
        if (mRenderer && !forceRenderer && RendererIsSoftwareGL(mRenderer)) {
            SDL_DestroyRenderer(mRenderer);
            mRenderer = nullptr;
        } else if (!mRenderer && forceRenderer) {
            mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // The window's own surface, not one SDL keeps on a renderer of its making: the window must stay
    // free to take an accelerated renderer when 3D drawing is switched on, and where OpenGL is a
    // software rasteriser that renderer would cost more than the display's shared-memory images.
    if (!mRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!mRenderer && SDL_GetWindowSurface(mWindow)) {
        mSurfacePresent = true;
        return;
    }
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (mRenderer) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    }
}

SDL_Renderer* PlatformWindow::UseAcceleratedRenderer() {
    if (mAccelerated) return mRenderer;
    if (!mWindow) return nullptr;
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mTexWidth = mTexHeight = 0;
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mSurfacePresent = false;
    mLastSurface = nullptr;
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!mRenderer) {
        const std::string reason = SDL_GetError();
        ChoosePresenter();
        SDL_SetError("%s", reason.c_str());
        return nullptr;
    }
    mAccelerated = true;
    return mRenderer;
}

void PlatformWindow::ReleaseAcceleratedRenderer() {
    if (!mAccelerated) return;
    mAccelerated = false;
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mTexWidth = mTexHeight = 0;
    SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    ChoosePresenter();
}

bool PlatformWindow::PresentPixels(const uint32_t* pixels, int width, int height, int pitchBytes) {
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 4) return false;
    if (mSurfacePresent) return PresentToSurface(pixels, width, height, pitchBytes);
    return PresentThroughRenderer(pixels, width, height, pitchBytes);
}

bool PlatformWindow::PresentThroughRenderer(const uint32_t* pixels, int width, int height, int pitchBytes) {
    if (!mRenderer) return false;
    if (!mTexture || mTexWidth != width || mTexHeight != height) {
        if (mTexture) SDL_DestroyTexture(mTexture);
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!mTexture) return false;
        mTexWidth = width;
        mTexHeight = height;
        mUploaded.Forget();
    }
    // Only the part that changed since the last present goes up to the card.
    const PixelSpan r = mUploaded.Update(pixels, pitchBytes / 4, width, height, SDL_GetTicks());
    if (r.mWidth > 0) {
        const SDL_Rect rect{r.mX, r.mY, r.mWidth, r.mHeight};
        if (SDL_UpdateTexture(mTexture, &rect, pixels + size_t(r.mY) * (pitchBytes / 4) + r.mX, pitchBytes) != 0) {
            mUploaded.Forget();
            return false;
        }
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    SDL_Rect dst = FitRect(outW, outH, width, height);
    SDL_RenderClear(mRenderer);
    if (SDL_RenderCopy(mRenderer, mTexture, nullptr, &dst) != 0) return false;
    SDL_RenderPresent(mRenderer);
    return true;
}

bool PlatformWindow::PresentToSurface(const uint32_t* pixels, int width, int height, int pitchBytes) {
    // Asked every time: SDL replaces the surface when the window changes size.
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
    if (!surface) return false;
    const bool fresh = surface != mLastSurface;
    mLastSurface = surface;
    const uint32_t now = SDL_GetTicks();
    // Once a second the whole window is sent again, whatever changed: the display may have lost
    // what was shown (another window over it) without telling.
    const bool full = fresh || now - mLastFullUpdate >= 1000;
    const bool direct = surface->w == width && surface->h == height && surface->format->BytesPerPixel == 4 &&
                        surface->format->Rmask == 0xFF0000 && surface->format->Gmask == 0xFF00 &&
                        surface->format->Bmask == 0xFF;
    if (direct) {
        // 1:1 in the display's own layout: copy the rows that changed and send only those.
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        auto* dst = static_cast<uint32_t*>(surface->pixels);
        const int dstPitch = surface->pitch / 4, srcPitch = pitchBytes / 4;
        PixelSpan r = full ? PixelSpan{0, 0, width, height}
                           : ChangedRect(pixels, srcPitch, dst, dstPitch, width, height);
        for (int y = r.mY; y < r.mY + r.mHeight; ++y)
            std::memcpy(dst + size_t(y) * dstPitch + r.mX, pixels + size_t(y) * srcPitch + r.mX,
                        size_t(r.mWidth) * 4);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (full) mLastFullUpdate = now;
        if (r.mWidth == 0) return true;
        SDL_Rect rect{r.mX, r.mY, r.mWidth, r.mHeight};
        return SDL_UpdateWindowSurfaceRects(mWindow, &rect, 1) == 0;
    }
    // Another size (full screen on a larger desktop) or layout: scaled to fit, nearest pixel, with
    // black bars painted when the surface is new.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              pitchBytes, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return false;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (fresh) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect dst = FitRect(surface->w, surface->h, width, height);
    const int result = SDL_BlitScaled(picture, nullptr, surface, &dst);
    SDL_FreeSurface(picture);
    mLastFullUpdate = now;
    return result == 0 && SDL_UpdateWindowSurface(mWindow) == 0;
}

} // namespace Vexa
