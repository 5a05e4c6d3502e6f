/*
 * Carries out 2D drawing calls with a GPU renderer, into a target texture the size of the screen
 * image, and keeps that texture and the screen's pixel memory in step. Pictures become textures
 * cached per image and source rectangle, uploaded again when the image's change count moves. Each
 * drawing call passes through BeginDraw, which first copies handed-out screen bits into the
 * target; SyncScreenBits reads the target back and hands the bits out again. Note gathers
 * failures.
 */
#include "framework/graphics/display/D3DInterface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/PolygonSpans.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/platform/DebugOutput.h"

namespace Vexa {

namespace {

// Only the additive mode maps to additive blending; every other mode draws with normal blending.
GpuBlend BlendFor(int drawMode) { return drawMode == DRAWMODE_ADDITIVE ? GpuBlend::kAdditive : GpuBlend::kNormal; }

GpuVertex Corner(float x, float y, const Color& c, float u = 0, float v = 0) {
    GpuVertex vertex;
    vertex.mX = x;
    vertex.mY = y;
    vertex.mR = uint8_t(c.mRed);
    vertex.mG = uint8_t(c.mGreen);
    vertex.mB = uint8_t(c.mBlue);
    vertex.mA = uint8_t(c.mAlpha);
    vertex.mU = u;
    vertex.mV = v;
    return vertex;
}

// Two triangles over the pixels of a rectangle.
void PushRect(std::vector<GpuVertex>& out, const Rect& r, const Color& c) {
    const float x0 = float(r.mX), y0 = float(r.mY), x1 = float(r.mX + r.mWidth), y1 = float(r.mY + r.mHeight);
    out.push_back(Corner(x0, y0, c));
    out.push_back(Corner(x1, y0, c));
    out.push_back(Corner(x0, y1, c));
    out.push_back(Corner(x1, y0, c));
    out.push_back(Corner(x1, y1, c));
    out.push_back(Corner(x0, y1, c));
}

// NaN becomes 0; other values are clamped to plus or minus 1048576 before truncation toward zero,
// so -2.7 becomes -2 and nothing overflows.
int TruncCoord(double v) {
    if (!(v == v)) return 0;
    return int(std::clamp(v, -1048576.0, 1048576.0));
}

} // namespace

D3DInterface::D3DInterface() = default;

D3DInterface::~D3DInterface() {
    // Each cached image's back pointer is cleared before its texture is destroyed, so no image is
    // left pointing at this interface.
    for (auto& [key, texture] : mTextures) {
        key.mImage->mD3DData = nullptr;
        if (mGpu) mGpu->DestroyTexture(texture.mTexture);
    }
    mTextures.clear();
    if (mGpu && mTarget) mGpu->DestroyTexture(mTarget);
    mGpu.reset();
}

bool D3DInterface::Init(PlatformWindow* window, MemoryImage* screen) {
    std::string error;
    auto gpu = GpuRenderer::ForWindow(window, error);
    if (!gpu) {
        mErrorText = "CreateRenderer: " + error;
        return false;
    }
    return Start(std::move(gpu), screen);
}

bool D3DInterface::InitOffscreen(MemoryImage* screen) {
    std::string error;
    auto gpu = screen ? GpuRenderer::Offscreen(screen->mWidth, screen->mHeight, error) : nullptr;
    if (!gpu) {
        mErrorText = "CreateRenderer: " + error;
        return false;
    }
    return Start(std::move(gpu), screen);
}

// Takes ownership of the renderer and releases it again on any failure, so mGpu is kept only
// together with a working target.
bool D3DInterface::Start(std::unique_ptr<GpuRenderer> gpu, MemoryImage* screen) {
    mGpu = std::move(gpu);
    mScreen = screen;
    mWidth = screen ? screen->mWidth : 0;
    mHeight = screen ? screen->mHeight : 0;
    const GpuInfo& info = mGpu->GetInfo();
    // The target must be a non-empty texture no larger than the card allows.
    if (mWidth <= 0 || mHeight <= 0 || mWidth > info.mMaxTextureWidth || mHeight > info.mMaxTextureHeight) {
        mErrorText = "CreateTexture Screen: size not supported";
        mGpu.reset();
        return false;
    }
    mTarget = mGpu->CreateTexture(mWidth, mHeight, GpuRenderer::Format::kARGB8888, true);
    if (!mTarget || !mGpu->SetTarget(mTarget)) {
        mErrorText = mGpu->GetLastError();
        if (mTarget) mGpu->DestroyTexture(mTarget);
        mTarget = nullptr;
        mGpu.reset();
        return false;
    }
    // The screen's bits count as handed out, so the first BeginDraw or Present copies them into
    // the fresh target.
    mBitsHandedOut = true;
    mTargetNewer = false;
    return true;
}

void D3DInterface::Note(bool ok) {
    if (ok || !mGpu) return;
    mTrouble = true;
    // Logged as "step: reason" once for each new failure, not for every frame it repeats in.
    if (mGpu->GetLastError() != mLastError) DebugOutput(mGpu->GetLastError() + "\r\n");
    mLastError = mGpu->GetLastError();
}

int64_t D3DInterface::GetTextureBytes() const {
    int64_t total = 0;
    // Four bytes per texel since every cached texture is made ARGB8888; the target is not counted.
    for (const auto& entry : mTextures) total += int64_t(entry.second.mWidth) * entry.second.mHeight * 4;
    return total;
}

void D3DInterface::ForgetImage(MemoryImage* image) {
    // Starts at the smallest key for this image and erases entries while they still belong to it,
    // destroying each texture.
    auto it = mTextures.lower_bound(Key{image, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    while (it != mTextures.end() && it->first.mImage == image) {
        if (mGpu) mGpu->DestroyTexture(it->second.mTexture);
        it = mTextures.erase(it);
    }
    if (image->mD3DData == this) image->mD3DData = nullptr;
}

bool D3DInterface::Upload(MemoryImage* image, const Rect& part, Texture& texture) {
    SourcePixels pixels(image);
    bool ok;
    // With direct pixel access the part is read in place, starting at row mY and column mX with
    // the image's full width as pitch.
    if (pixels.Bits()) {
        ok = mGpu->UpdateTexture(texture.mTexture, 0, 0, part.mWidth, part.mHeight,
                                 pixels.Bits() + size_t(part.mY) * image->mWidth + part.mX, image->mWidth);
    } else {
        // A palettized image goes up as 32-bit pixels: the renderer has no palette textures.
        std::vector<uint32_t> all(size_t(part.mWidth) * part.mHeight);
        for (int y = 0; y < part.mHeight; ++y) {
            const uint32_t* row = pixels.Row(part.mX, part.mY + y, part.mWidth);
            std::copy(row, row + part.mWidth, all.begin() + ptrdiff_t(y) * part.mWidth);
        }
        ok = mGpu->UpdateTexture(texture.mTexture, 0, 0, part.mWidth, part.mHeight, all.data(), part.mWidth);
    }
    Note(ok);
    // The change count is recorded even when the upload failed, so an existing texture is not
    // uploaded again until the image changes.
    texture.mChangeCount = image->mBitsChangedCount;
    ++mUploads;
    return ok;
}

GpuTexture* D3DInterface::TextureFor(MemoryImage* image) {
    return image ? TextureFor(image, Rect(0, 0, image->mWidth, image->mHeight)) : nullptr;
}

GpuTexture* D3DInterface::TextureFor(MemoryImage* image, const Rect& part) {
    if (!mGpu || !image || image->mWidth <= 0 || image->mHeight <= 0) return nullptr;
    // Only a part lying wholly inside the image gets a texture: part (0, 0, 64, 64) of a 32x32
    // image intersects to (0, 0, 32, 32), which differs.
    if (part.IsEmpty() || !(part.Intersection(Rect(0, 0, image->mWidth, image->mHeight)) == part)) return nullptr;
    const Key key{image, part.mX, part.mY, part.mWidth, part.mHeight};
    auto it = mTextures.find(key);
    if (it == mTextures.end()) {
        // An image given another size keeps none of its old textures.
        const Rect bounds(0, 0, image->mWidth, image->mHeight);
        // A cached part that no longer fits the image's bounds means a resize, so all its textures
        // go; the loop stops since ForgetImage erased its entries.
        for (auto at = mTextures.lower_bound(Key{image, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
             at != mTextures.end() && at->first.mImage == image; ++at) {
            const Rect had(at->first.mX, at->first.mY, at->first.mWidth, at->first.mHeight);
            if (!(had.Intersection(bounds) == had)) {
                ForgetImage(image);
                break;
            }
        }
        const GpuInfo& info = mGpu->GetInfo();
        if (part.mWidth > info.mMaxTextureWidth || part.mHeight > info.mMaxTextureHeight) return nullptr;
        Texture texture;
        texture.mTexture = mGpu->CreateTexture(part.mWidth, part.mHeight, GpuRenderer::Format::kARGB8888, false);
        if (!texture.mTexture) {
            Note(false);
            return nullptr;
        }
        texture.mWidth = part.mWidth;
        texture.mHeight = part.mHeight;
        // An image points back to one interface; another interface holding it forgets it first.
        if (image->mD3DData && image->mD3DData != this) image->mD3DData->ForgetImage(image);
        image->mD3DData = this;
        it = mTextures.emplace(key, texture).first;
        // A failed first upload leaves no cache entry, so the next call tries again from scratch.
        if (!Upload(image, part, it->second)) {
            mGpu->DestroyTexture(it->second.mTexture);
            mTextures.erase(it);
            return nullptr;
        }
    } else if (it->second.mChangeCount != image->mBitsChangedCount) {
        Upload(image, part, it->second);
    }
    return it->second.mTexture;
}

bool D3DInterface::BeginDraw(const Rect& clip) {
    if (!mGpu || !mTarget) return false;
    // Handed-out screen bits are copied into the target before any GPU drawing, and only once
    // until they are handed out again.
    if (mBitsHandedOut) {
        if (mScreen->HasBits()) Note(mGpu->UpdateTexture(mTarget, 0, 0, mWidth, mHeight, mScreen->mBits.get(), mWidth));
        mBitsHandedOut = false;
    }
    const Rect c = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    if (c.IsEmpty()) return false;
    mGpu->SetClip(c.mX, c.mY, c.mWidth, c.mHeight);
    mTargetNewer = true;
    return true;
}

void D3DInterface::SyncScreenBits() {
    if (mTargetNewer && mGpu && mScreen) {
        uint32_t* bits = mScreen->MemoryImage::GetBits();
        mGpu->SetClip(0, 0, 0, 0);
        Note(mGpu->ReadPixels(0, 0, mWidth, mHeight, bits, mWidth));
        mTargetNewer = false;
    }
    // From here the bits count as handed out, so the next BeginDraw or Present uploads them again
    // even if nothing touched them.
    mBitsHandedOut = true;
}

void D3DInterface::DrawQuad(MemoryImage* src, const float* px, const float* py, float u0, float v0, float u1, float v1,
                            const Rect& clip, const Color& color, int drawMode, bool linear) {
    // Filtered drawing of a part of the picture samples from a texture of that part alone.
    Rect part(0, 0, src->mWidth, src->mHeight);
    if (linear) {
        // Coordinates become pixel edges: u 0.25 to 0.75 on a 64-wide picture gives x 16 to 48. A
        // part inside and smaller than the picture is used, with the coordinates remapped onto it,
        // here 0 and 1.
        const int x0 = int(std::lround(std::min(u0, u1) * src->mWidth)), x1 = int(std::lround(std::max(u0, u1) * src->mWidth));
        const int y0 = int(std::lround(std::min(v0, v1) * src->mHeight)), y1 = int(std::lround(std::max(v0, v1) * src->mHeight));
        const Rect cel(x0, y0, x1 - x0, y1 - y0);
        if (!cel.IsEmpty() && cel.Intersection(part) == cel && !(cel == part)) {
            part = cel;
            u0 = (u0 * src->mWidth - cel.mX) / cel.mWidth;
            u1 = (u1 * src->mWidth - cel.mX) / cel.mWidth;
            v0 = (v0 * src->mHeight - cel.mY) / cel.mHeight;
            v1 = (v1 * src->mHeight - cel.mY) / cel.mHeight;
        }
    }
    GpuTexture* texture = TextureFor(src, part);
    if (!texture || !BeginDraw(clip)) return;
    mGpu->SetTextureLinear(texture, linear);
    const Color c = ClampColor(color);
    GpuVertex corner[4];
    // Bit 0 of the corner index picks u1 and bit 1 picks v1, so corners run top-left, top-right,
    // bottom-left, bottom-right in texture space.
    for (int i = 0; i < 4; ++i) corner[i] = Corner(px[i], py[i], c, (i & 1) ? u1 : u0, (i & 2) ? v1 : v0);
    const GpuVertex tris[6] = {corner[0], corner[1], corner[2], corner[1], corner[3], corner[2]};
    Note(mGpu->DrawTriangles(texture, tris, 6, BlendFor(drawMode)));
}

void D3DInterface::DrawSolid(const GpuVertex* vertices, int count, int drawMode) {
    Note(mGpu->DrawTriangles(nullptr, vertices, count, BlendFor(drawMode)));
}

void D3DInterface::FillRect(const Rect& rect, const Color& color, int drawMode) {
    const Color c = ClampColor(color);
    // A fully transparent fill draws nothing; the rectangle is cut to the screen both as clip and
    // as vertices.
    if (c.mAlpha == 0 || !BeginDraw(rect)) return;
    std::vector<GpuVertex> vertices;
    PushRect(vertices, rect.Intersection(Rect(0, 0, mWidth, mHeight)), c);
    DrawSolid(vertices.data(), int(vertices.size()), drawMode);
}

void D3DInterface::ClearRect(const Rect& rect) {
    if (!BeginDraw(rect)) return;
    std::vector<GpuVertex> vertices;
    // Replace blending writes transparent black over every pixel of the rectangle, whatever was
    // there.
    PushRect(vertices, rect.Intersection(Rect(0, 0, mWidth, mHeight)), Color(0, 0, 0, 0));
    Note(mGpu->DrawTriangles(nullptr, vertices.data(), int(vertices.size()), GpuBlend::kReplace));
}

void D3DInterface::FillSpans(const Span* spans, int count, const Color& color, int drawMode) {
    const Color c = ClampColor(color);
    // Each span becomes a one-pixel-high rectangle of six vertices, all sent in one draw call; the
    // clip here is the whole screen.
    if (!spans || count <= 0 || c.mAlpha == 0 || !BeginDraw(Rect(0, 0, mWidth, mHeight))) return;
    std::vector<GpuVertex> vertices;
    vertices.reserve(size_t(count) * 6);
    for (int i = 0; i < count; ++i) PushRect(vertices, Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), c);
    DrawSolid(vertices.data(), int(vertices.size()), drawMode);
}

bool D3DInterface::PolyFill(const float* xy, int count, const Rect& clip, const Color& color, int drawMode, int tx,
                            int ty, bool convex) {
    // False only for null, fewer than three corners, or a coordinate not finite or beyond 1048576
    // in size; otherwise true even when nothing is drawn.
    if (!xy || count < 3) return false;
    for (int i = 0; i < 2 * count; ++i)
        if (!std::isfinite(xy[i]) || std::fabs(xy[i]) > 1048576.0f) return false;
    if (!convex) {
        // A non-convex outline is turned into spans clipped to the clip and the screen, with tx
        // and ty passed for the offset.
        const std::vector<Span> spans = PolygonSpans(xy, count, clip.Intersection(Rect(0, 0, mWidth, mHeight)), tx, ty);
        FillSpans(spans.data(), int(spans.size()), color, drawMode);
        return true;
    }
    const Color c = ClampColor(color);
    if (c.mAlpha == 0 || !BeginDraw(clip)) return true;
    // A fan from the first corner; the card fills the pixels whose centres are inside, as the spans do.
    std::vector<GpuVertex> vertices;
    // A polygon of count corners gives count - 2 triangles: a pentagon yields (0,1,2), (0,2,3),
    // (0,3,4).
    for (int i = 1; i + 1 < count; ++i)
        for (int k : {0, i, i + 1}) vertices.push_back(Corner(xy[2 * k] + float(tx), xy[2 * k + 1] + float(ty), c));
    DrawSolid(vertices.data(), int(vertices.size()), drawMode);
    return true;
}

void D3DInterface::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    int ix1 = TruncCoord(x1), iy1 = TruncCoord(y1), ix2 = TruncCoord(x2), iy2 = TruncCoord(y2);
    // Horizontal and vertical lines become one-pixel rectangles including both end points: (2, 5)
    // to (6, 5) gives Rect(2, 5, 5, 1).
    if (iy1 == iy2) return FillRect(Rect(std::min(ix1, ix2), iy1, std::abs(ix2 - ix1) + 1, 1), color, drawMode);
    if (ix1 == ix2) return FillRect(Rect(ix1, std::min(iy1, iy2), 1, std::abs(iy2 - iy1) + 1), color, drawMode);
    const Color c = ClampColor(color);
    if (c.mAlpha == 0 || !BeginDraw(Rect(0, 0, mWidth, mHeight))) return;
    // The same pixels as the software line: Bresenham between the truncated end points.
    std::vector<float> points;
    // dy is kept negative so err = dx + dy weighs both axes; a step moves in x when 2 * err >= dy
    // and in y when 2 * err <= dx.
    int dx = std::abs(ix2 - ix1), dy = -std::abs(iy2 - iy1);
    int sx = ix1 < ix2 ? 1 : -1, sy = iy1 < iy2 ? 1 : -1;
    int err = dx + dy, x = ix1, y = iy1;
    for (;;) {
        // Points off the screen are skipped, but the walk goes on so the visible pixels stay on
        // the same line.
        if (x >= 0 && y >= 0 && x < mWidth && y < mHeight) {
            points.push_back(float(x));
            points.push_back(float(y));
        }
        if (x == ix2 && y == iy2) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    Note(mGpu->DrawPoints(points.data(), int(points.size() / 2), uint8_t(c.mRed), uint8_t(c.mGreen), uint8_t(c.mBlue),
                          uint8_t(c.mAlpha), BlendFor(drawMode)));
}

void D3DInterface::Blt(MemoryImage* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode,
                       bool mirror) {
    if (!src || src == mScreen) return;
    const Rect s = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (s.IsEmpty()) return;
    // The destination moves by what clipping cut from srcRect: srcRect at x -4, width 20 becomes x
    // 0, width 16, moving x by 4; mirrored, the right-side cut counts.
    x += mirror ? (srcRect.mX + srcRect.mWidth) - (s.mX + s.mWidth) : s.mX - srcRect.mX;
    y += s.mY - srcRect.mY;
    const float x0 = float(x), y0 = float(y), x1 = float(x + s.mWidth), y1 = float(y + s.mHeight);
    const float px[4] = {x0, x1, x0, x1}, py[4] = {y0, y0, y1, y1};
    float u0 = float(s.mX) / src->mWidth, u1 = float(s.mX + s.mWidth) / src->mWidth;
    if (mirror) std::swap(u0, u1);
    DrawQuad(src, px, py, u0, float(s.mY) / src->mHeight, u1, float(s.mY + s.mHeight) / src->mHeight,
             Rect(0, 0, mWidth, mHeight), color, drawMode, false);
}

void D3DInterface::BltRotated(MemoryImage* src, float x, float y, const Rect& srcRect, const Rect& clip,
                              const Color& color, int drawMode, double angle, float centerX, float centerY) {
    if (!src || src == mScreen) return;
    const Rect s = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    // Parts smaller than 2 pixels on a side and non-finite places or angles draw nothing.
    if (s.mWidth < 2 || s.mHeight < 2 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle)) return;
    // The picture's top-left edge sits at (x - 0.5, y - 0.5); it turns about (x + centerX - 0.5, y + centerY - 0.5).
    const double c = std::cos(angle), sn = std::sin(angle);
    const double cx = double(x) + centerX - 0.5, cy = double(y) + centerY - 0.5;
    float px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        const double ox = (i & 1 ? s.mX + s.mWidth : s.mX) - srcRect.mX - double(centerX);
        const double oy = (i & 2 ? s.mY + s.mHeight : s.mY) - srcRect.mY - double(centerY);
        // With angle pi/2 a corner one pixel right of the centre moves to one pixel above it, so
        // positive angles turn counterclockwise on a y-down screen.
        px[i] = float(cx + ox * c + oy * sn);
        py[i] = float(cy - ox * sn + oy * c);
    }
    DrawQuad(src, px, py, float(s.mX) / src->mWidth, float(s.mY) / src->mHeight,
             float(s.mX + s.mWidth) / src->mWidth, float(s.mY + s.mHeight) / src->mHeight, clip, color, drawMode,
             true);
}

void D3DInterface::StretchBlt(MemoryImage* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                              const Color& color, int drawMode, bool fast, bool mirror) {
    if (!src || src == mScreen || destRect.IsEmpty() || srcRect.IsEmpty()) return;
    const Rect s = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (s.IsEmpty()) return;
    // The part of the destination that shows the part of the source that exists.
    const double kx = double(destRect.mWidth) / srcRect.mWidth, ky = double(destRect.mHeight) / srcRect.mHeight;
    double left = destRect.mX + (s.mX - srcRect.mX) * kx, right = left + s.mWidth * kx;
    // Mirrored, the cut on the source's left shows at the destination's right, so the span is
    // measured back from the right edge.
    if (mirror) {
        right = destRect.mX + destRect.mWidth - (s.mX - srcRect.mX) * kx;
        left = right - s.mWidth * kx;
    }
    const float x0 = float(left), x1 = float(right);
    const float y0 = float(destRect.mY + (s.mY - srcRect.mY) * ky), y1 = float(y0 + s.mHeight * ky);
    const float px[4] = {x0, x1, x0, x1}, py[4] = {y0, y0, y1, y1};
    float u0 = float(s.mX) / src->mWidth, u1 = float(s.mX + s.mWidth) / src->mWidth;
    if (mirror) std::swap(u0, u1);
    // The clip is narrowed to the destination rectangle; fast turns filtering off.
    DrawQuad(src, px, py, u0, float(s.mY) / src->mHeight, u1, float(s.mY + s.mHeight) / src->mHeight,
             clip.Intersection(destRect), color, drawMode, !fast);
}

void D3DInterface::BltMatrix(MemoryImage* src, float x, float y, const Matrix3& matrix, const Rect& clip,
                             const Color& color, int drawMode, const Rect& srcRect, bool blend) {
    if (!src || src == mScreen || srcRect.IsEmpty()) return;
    // Corners of the picture centred on the origin, placed by the matrix and moved to (x, y).
    const float w = float(srcRect.mWidth), h = float(srcRect.mHeight);
    float px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        // Corners are (plus or minus w/2, plus or minus h/2) around the origin, in the bit order
        // DrawQuad expects, passed through the matrix and then moved by (x, y).
        matrix.Apply(i & 1 ? w / 2 : -w / 2, i & 2 ? h / 2 : -h / 2, px[i], py[i]);
        px[i] += x;
        py[i] += y;
    }
    DrawQuad(src, px, py, float(srcRect.mX) / src->mWidth, float(srcRect.mY) / src->mHeight,
             float(srcRect.mX + srcRect.mWidth) / src->mWidth, float(srcRect.mY + srcRect.mHeight) / src->mHeight,
             clip, color, drawMode, blend);
}

void D3DInterface::BltTriangles(MemoryImage* src, const TexturedTriangle* tris, int count, const Rect& clip,
                                const Color& color, int drawMode, float tx, float ty, bool blend) {
    if (!src || src == mScreen || !tris || count <= 0) return;
    // The whole picture is one texture here; blend selects linear filtering.
    GpuTexture* texture = TextureFor(src);
    if (!texture || !BeginDraw(clip)) return;
    mGpu->SetTextureLinear(texture, blend);
    const Color c = ClampColor(color);
    std::vector<GpuVertex> vertices;
    vertices.reserve(size_t(count) * 3);
    // Triangle corners name pixel centres; the card's pixel centres sit half a pixel in.
    for (int i = 0; i < count; ++i)
        for (const TriVertex& v : tris[i].mVertex)
            vertices.push_back(Corner(v.x + tx + 0.5f, v.y + ty + 0.5f, c, v.u, v.v));
    Note(mGpu->DrawTriangles(texture, vertices.data(), int(vertices.size()), BlendFor(drawMode)));
}

bool D3DInterface::Present(MemoryImage* cursor, int cursorX, int cursorY) {
    if (!mGpu || !mTarget) return false;
    if (mBitsHandedOut) {
        if (mScreen->HasBits()) Note(mGpu->UpdateTexture(mTarget, 0, 0, mWidth, mHeight, mScreen->mBits.get(), mWidth));
        mBitsHandedOut = false;
    }
    GpuTexture* overlay = cursor ? TextureFor(cursor) : nullptr;
    // The cursor is set as an overlay for this present only and removed right after it.
    mGpu->SetOverlay(overlay, cursorX, cursorY, overlay ? cursor->mWidth : 0, overlay ? cursor->mHeight : 0);
    const bool ok = mGpu->PresentTexture(mTarget, mWidth, mHeight, mTarget);
    mGpu->SetOverlay(nullptr, 0, 0, 0, 0);
    Note(ok);
    return ok;
}

} // namespace Vexa
