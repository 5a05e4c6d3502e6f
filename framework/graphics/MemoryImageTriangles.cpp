/*
 * BltTriangles and BltMatrix draw a source image through textured triangles into the clip area,
 * with TexSampler reading the source and PixelPainter applying colour and draw mode. BltMatrix
 * maps the source rect's centred corners through the matrix and the position into a quad of two
 * triangles whose texture coordinates are normalised to the source size. A quad that covers the
 * whole area with a source of one colour is painted without sampling, and an upright quad may go
 * to a dedicated rasteriser before falling back to triangles. Each path commits the source's bits
 * before reading and calls BitsChanged afterwards.
 */
#include <algorithm>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/QuadCover.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/graphics/TexSampler.h"
#include "framework/graphics/TriangleRaster.h"

namespace Vexa {

void MemoryImage::BltTriangles(Image* image, const TexturedTriangle* tris, int count, const Rect& clip,
                               const Color& color, int drawMode, float tx, float ty, bool blend) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    // A null list or a count of zero or less draws nothing.
    if (!src || src == this || !tris || count <= 0 || src->mWidth <= 0 || src->mHeight <= 0) return;
    Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    if (area.IsEmpty()) return;
    uint32_t* bits = GetBits();
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans, true);
    SourcePixels pixels(src);
    // Sampling may reach the whole source image here, whereas BltMatrix limits it to its clipped
    // srcRect.
    TexSampler sampler(pixels, src->mWidth, src->mHeight, Rect(0, 0, src->mWidth, src->mHeight), blend);
    // tx and ty shift every vertex of every triangle.
    for (int i = 0; i < count; ++i) RasterTriangle(bits, mWidth, area, tris[i].mVertex, tx, ty, sampler, painter);
    BitsChanged();
}

void MemoryImage::BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clip,
                            const Color& color, int drawMode, const Rect& srcRect, bool blend) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (!src || src == this || src->mWidth <= 0 || src->mHeight <= 0) return;
    Rect limit = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (limit.IsEmpty()) return;
    Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    if (area.IsEmpty()) return;
    // A picture of one colour stretched over the whole area (a veil over the screen): every pixel
    // gets that texel, so the rows are painted without sampling.
    uint32_t texel;
    // UniformPixels is only asked when the quad covers the area, and texel is read only when both
    // checks pass.
    if (MatrixQuadCovers(matrix, x, y, srcRect, area) && UniformPixels(src, limit, texel)) {
        uint32_t* bits = GetBits();
        src->CommitBits();
        PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans, true);
        alignas(32) uint32_t row[kRasterChunk];
        std::fill(row, row + kRasterChunk, texel);
        // Each row goes out in chunks of at most kRasterChunk pixels; the last chunk is cut to
        // what is left of the row.
        for (int py = area.mY; py < area.mY + area.mHeight; ++py)
            for (int px = area.mX; px < area.mX + area.mWidth; px += kRasterChunk)
                painter.PutRow(bits + size_t(py) * mWidth + px, row, std::min(kRasterChunk, area.mX + area.mWidth - px));
        BitsChanged();
        return;
    }
    float w = float(srcRect.mWidth), h = float(srcRect.mHeight);
    // Corners are centred on the origin; bit 0 of the index picks the right side and bit 1 the
    // bottom, matching the texture coordinates chosen below.
    const float cx[4] = {-w / 2, w / 2, -w / 2, w / 2};
    const float cy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    // Example: srcRect x 16, width 32 in a 64-wide source gives u0 = 0.25 and u1 = 0.75.
    float u0 = float(srcRect.mX) / src->mWidth, u1 = float(srcRect.mX + srcRect.mWidth) / src->mWidth;
    float v0 = float(srcRect.mY) / src->mHeight, v1 = float(srcRect.mY + srcRect.mHeight) / src->mHeight;
    TriVertex corner[4];
    for (int i = 0; i < 4; ++i) {
        float tx, ty;
        matrix.Apply(cx[i], cy[i], tx, ty);
        // The half-pixel shift follows the same placement rule as BltRotated, so texel centres
        // fall on pixel centres.
        corner[i] = TriVertex{tx + x - 0.5f, ty + y - 0.5f, (i & 1) ? u1 : u0, (i & 2) ? v1 : v0};
    }
    // Both triangles share the diagonal from corner 1 to corner 2.
    TexturedTriangle quad[2] = {{{corner[0], corner[1], corner[2]}}, {{corner[1], corner[3], corner[2]}}};
    uint32_t* bits = GetBits();
    src->CommitBits();
    PixelPainter painter(this, color, drawMode, src->mHasAlpha || src->mHasTrans, true);
    SourcePixels pixels(src);
    TexSampler sampler(pixels, src->mWidth, src->mHeight, limit, blend);
    // Zero off-diagonal terms mean no rotation or shear; RasterUprightQuad can still decline by
    // returning false, and the triangles are then drawn with no extra offset, as x and y are
    // already in the vertices.
    const bool upright = matrix.m[0][1] == 0 && matrix.m[1][0] == 0;
    if (!upright || !RasterUprightQuad(bits, mWidth, area, quad, sampler, painter))
        for (auto& t : quad) RasterTriangle(bits, mWidth, area, t.mVertex, 0, 0, sampler, painter);
    BitsChanged();
}

} // namespace Vexa
