/*
 * Wraps an SDL renderer that is either borrowed from a PlatformWindow (ForWindow) or owned
 * together with a hidden window (Offscreen); the destructor undoes whichever it was. Both
 * factories fill GpuInfo through ReadInfo once, from SDL's renderer info and, for GL renderers,
 * from GL queries. Drawing calls act on the current target chosen by SetTarget. PresentTexture
 * briefly switches to the window, copies a texture into it letterboxed with the overlay on top,
 * and then restores the caller's target. Failures put the SDL error, prefixed with the step, in
 * mLastError.
 */
#include "framework/platform/GpuRenderer.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "framework/platform/ChangedRect.h"
#include "framework/platform/FitRect.h"
#include "framework/platform/PlatformWindow.h"

namespace Vexa {

// These checks let DrawTriangles cast a GpuVertex array straight to SDL_Vertex without copying.
static_assert(sizeof(GpuVertex) == sizeof(SDL_Vertex), "vertices are handed to SDL as they are");
static_assert(offsetof(GpuVertex, mR) == offsetof(SDL_Vertex, color), "colour where SDL reads it");
static_assert(offsetof(GpuVertex, mU) == offsetof(SDL_Vertex, tex_coord), "texture coordinates where SDL reads them");

namespace {

// The GL enum values for the standard string queries and for the memory queries of the NVX and ATI
// extensions.
constexpr unsigned kGLVendor = 0x1F00, kGLRenderer = 0x1F01, kGLVersion = 0x1F02;
constexpr unsigned kGLTotalMemoryNVX = 0x9048, kGLFreeMemoryNVX = 0x9049, kGLTextureFreeMemoryATI = 0x87FC;

// kNormal and any other value fall to alpha blending.
SDL_BlendMode ToSDL(GpuBlend blend) {
    switch (blend) {
    case GpuBlend::kReplace: return SDL_BLENDMODE_NONE;
    case GpuBlend::kAdditive: return SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
    }
}

Uint32 ToSDL(GpuRenderer::Format format) {
    switch (format) {
    case GpuRenderer::Format::kARGB4444: return SDL_PIXELFORMAT_ARGB4444;
    case GpuRenderer::Format::kRGB565: return SDL_PIXELFORMAT_RGB565;
    default: return SDL_PIXELFORMAT_ARGB8888;
    }
}

// The GL entry point is looked up at run time, and an empty string comes back when there is no
// current context to ask.
std::string GLString(unsigned name) {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return std::string();
    const unsigned char* text = getString(name);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

int GLInteger(unsigned name) {
    using GetIntegerv = void (*)(unsigned, int*);
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (!getIntegerv) return -1;
    // Has room for four values, so a query that writes several cannot run past the buffer. Only
    // the first is returned, and it stays -1 if nothing was written.
    int values[4] = {-1, -1, -1, -1};
    getIntegerv(name, values);
    return values[0];
}

} // namespace

std::unique_ptr<GpuRenderer> GpuRenderer::ForWindow(PlatformWindow* window, std::string& error) {
    if (!window || !window->IsValid()) {
        error = "no window";
        return nullptr;
    }
    // The window hands out its accelerated renderer. The destructor gives it back with
    // ReleaseAcceleratedRenderer.
    SDL_Renderer* renderer = window->UseAcceleratedRenderer();
    if (!renderer) {
        error = SDL_GetError();
        // SDL may report no reason, and the caller is still given one.
        if (error.empty()) error = "no accelerated renderer";
        return nullptr;
    }
    std::unique_ptr<GpuRenderer> gpu(new GpuRenderer());
    gpu->mRenderer = renderer;
    gpu->mWindow = window;
    gpu->ReadInfo();
    return gpu;
}

std::unique_ptr<GpuRenderer> GpuRenderer::Offscreen(int width, int height, std::string& error) {
    if (!PlatformInitVideo()) {
        error = "no display";
        return nullptr;
    }
    // SDL_WINDOW_OPENGL makes the renderer a GL one, so ReadInfo can query the driver.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        error = SDL_GetError();
        // The window was made here, so it is destroyed here when no renderer comes of it.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<GpuRenderer> gpu(new GpuRenderer());
    gpu->mRenderer = renderer;
    gpu->mOwnWindow = window;
    gpu->ReadInfo();
    return gpu;
}

GpuRenderer::~GpuRenderer() {
    // An owned renderer goes before its window. A borrowed one is pointed back at the window
    // before it is handed back, so it is not left drawing into a texture of this object.
    if (mOwnWindow) {
        SDL_DestroyRenderer(mRenderer);
        SDL_DestroyWindow(mOwnWindow);
    } else if (mWindow) {
        SDL_SetRenderTarget(mRenderer, nullptr);
        mWindow->ReleaseAcceleratedRenderer();
    }
}

bool GpuRenderer::ReadInfo() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(mRenderer, &info) != 0) return false;
    mInfo.mRendererName = info.name ? info.name : "";
    mInfo.mMaxTextureWidth = info.max_texture_width;
    mInfo.mMaxTextureHeight = info.max_texture_height;
    // Only these three formats are noted; CreateTexture will still ask SDL for a format that is
    // not listed.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) mInfo.mHasARGB8888 = true;
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB4444) mInfo.mHasARGB4444 = true;
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) mInfo.mHasRGB565 = true;
    }
    // Matches "opengl" and "opengles2" alike, by prefix.
    if (mInfo.mRendererName.rfind("opengl", 0) == 0) {
        // The renderer made its context current when it was created.
        mInfo.mVendor = GLString(kGLVendor);
        mInfo.mRenderer = GLString(kGLRenderer);
        mInfo.mVersion = GLString(kGLVersion);
        // Memory figures stay -1 without either extension. ATI gives free texture memory only, so
        // the total stays -1.
        if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
            mInfo.mTotalMemoryKB = GLInteger(kGLTotalMemoryNVX);
            mInfo.mFreeMemoryKB = GLInteger(kGLFreeMemoryNVX);
        } else if (SDL_GL_ExtensionSupported("GL_ATI_meminfo")) {
            mInfo.mFreeMemoryKB = GLInteger(kGLTextureFreeMemoryATI);
        }
    }
    // mRenderer is empty for renderers that are not GL, so then only SDL's software flag decides.
    mInfo.mSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || IsSoftwareRasterizer(mInfo.mRenderer.c_str());
    return true;
}

// Always returns false, so callers can return Fail(...) directly.
bool GpuRenderer::Fail(const char* step) {
    mLastError = std::string(step) + ": " + SDL_GetError();
    return false;
}

GpuTexture* GpuRenderer::CreateTexture(int width, int height, Format format, bool target) {
    SDL_Texture* texture = SDL_CreateTexture(mRenderer, ToSDL(format),
                                             target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width,
                                             height);
    if (!texture) {
        Fail("CreateTexture");
        return nullptr;
    }
    // Texels are sampled nearest by default. SetTextureLinear and PresentTexture change this per
    // texture.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // A target texture drawn elsewhere replaces pixels rather than blending, until DrawTriangles
    // sets another mode for it.
    if (target) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

void GpuRenderer::DestroyTexture(GpuTexture* texture) {
    // Forgetting the overlay first keeps PresentTexture from copying a destroyed texture.
    if (texture == mOverlay) mOverlay = nullptr;
    if (texture) SDL_DestroyTexture(texture);
}

bool GpuRenderer::UpdateTexture(GpuTexture* texture, int x, int y, int width, int height, const uint32_t* argb,
                                int pitch) {
    SDL_Rect rect{x, y, width, height};
    // The pitch is given in pixels and converted to bytes for SDL, at 4 bytes per ARGB pixel.
    if (SDL_UpdateTexture(texture, &rect, argb, pitch * 4) != 0) return Fail("UpdateTexture");
    return true;
}

void GpuRenderer::SetTextureLinear(GpuTexture* texture, bool linear) {
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

bool GpuRenderer::SetTarget(GpuTexture* target) {
    if (SDL_SetRenderTarget(mRenderer, target) != 0) return Fail("SetRenderTarget");
    return true;
}

bool GpuRenderer::SetClip(int x, int y, int width, int height) {
    SDL_Rect rect{x, y, width, height};
    // A width of zero or less passes null, which lifts the clip.
    if (SDL_RenderSetClipRect(mRenderer, width > 0 ? &rect : nullptr) != 0) return Fail("SetClipRect");
    return true;
}

bool GpuRenderer::DrawTriangles(GpuTexture* texture, const GpuVertex* vertices, int count, GpuBlend blend) {
    if (count <= 0) return true;
    // A textured draw blends by the texture's mode, and an untextured draw blends by the
    // renderer's draw mode.
    if (texture) SDL_SetTextureBlendMode(texture, ToSDL(blend));
    else SDL_SetRenderDrawBlendMode(mRenderer, ToSDL(blend));
    // No index list is given, so each three vertices in order form one triangle. A count that is
    // not a multiple of three is left to SDL.
    if (SDL_RenderGeometry(mRenderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices), count, nullptr, 0) != 0)
        return Fail("RenderGeometry");
    return true;
}

bool GpuRenderer::DrawPoints(const float* xy, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a, GpuBlend blend) {
    if (count <= 0) return true;
    SDL_SetRenderDrawBlendMode(mRenderer, ToSDL(blend));
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
    // xy holds count pairs of floats, which matches SDL_FPoint's layout.
    if (SDL_RenderDrawPointsF(mRenderer, reinterpret_cast<const SDL_FPoint*>(xy), count) != 0)
        return Fail("RenderDrawPoints");
    return true;
}

void GpuRenderer::Finish() {
    // SDL batches commands, so they are flushed to GL first. glFinish then blocks until they are
    // done; with no GL context only the flush happens.
    SDL_RenderFlush(mRenderer);
    using GLFinish = void (*)();
    if (auto finish = reinterpret_cast<GLFinish>(SDL_GL_GetProcAddress("glFinish")); finish && SDL_GL_GetCurrentContext())
        finish();
}

bool GpuRenderer::ReadPixels(int x, int y, int width, int height, uint32_t* argb, int pitch) {
    SDL_Rect rect{x, y, width, height};
    if (SDL_RenderReadPixels(mRenderer, &rect, SDL_PIXELFORMAT_ARGB8888, argb, pitch * 4) != 0)
        return Fail("RenderReadPixels");
    return true;
}

void GpuRenderer::SetOverlay(GpuTexture* texture, int x, int y, int width, int height) {
    mOverlay = texture;
    mOverlayX = x;
    mOverlayY = y;
    mOverlayW = width;
    mOverlayH = height;
}

bool GpuRenderer::PresentTexture(GpuTexture* texture, int width, int height, GpuTexture* restoreTarget) {
    // Drawing to the window needs the default target; the caller's target comes back at the end.
    if (SDL_SetRenderTarget(mRenderer, nullptr) != 0) return Fail("SetRenderTarget");
    SDL_RenderSetClipRect(mRenderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    SDL_Rect dst = FitRect(outW, outH, width, height);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    // Clearing to black makes the letterbox or pillarbox bars.
    SDL_RenderClear(mRenderer);
    const bool scaled = dst.w != width || dst.h != height;
    // Nearest sampling keeps an unscaled picture pixel-exact, and linear smooths a scaled one.
    SDL_SetTextureScaleMode(texture, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    bool ok = SDL_RenderCopy(mRenderer, texture, nullptr, &dst) == 0;
    if (!ok) Fail("RenderCopy");
    if (ok && mOverlay && mOverlayW > 0) {
        // The cursor goes over the copy in the window, never into the picture.
        SDL_Rect at{dst.x + mOverlayX * dst.w / width, dst.y + mOverlayY * dst.h / height, mOverlayW * dst.w / width,
                    mOverlayH * dst.h / height};
        SDL_SetTextureBlendMode(mOverlay, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(mRenderer, mOverlay, nullptr, &at);
    }
    SDL_RenderPresent(mRenderer);
    // The result is false when either the copy or the restore fails. An overlay copy failure is
    // not reported.
    if (SDL_SetRenderTarget(mRenderer, restoreTarget) != 0) return Fail("SetRenderTarget");
    return ok;
}

} // namespace Vexa
