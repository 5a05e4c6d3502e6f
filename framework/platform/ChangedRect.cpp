/*
 * Finds the bounding box of differing pixels. It trims unchanged rows from the top and bottom with
 * whole-row compares, then narrows the columns across the rows left between them. It also
 * recognises software OpenGL renderers by a case-insensitive substring match on their names.
 */
#include "framework/platform/ChangedRect.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace Vexa {

PixelSpan ChangedRect(const uint32_t* a, int pitchA, const uint32_t* b, int pitchB, int width, int height) {
    PixelSpan r;
    // A non-positive size gives the empty span.
    if (width <= 0 || height <= 0) return r;
    const size_t rowBytes = size_t(width) * sizeof(uint32_t);
    auto rowA = [&](int y) { return a + size_t(y) * pitchA; };
    auto rowB = [&](int y) { return b + size_t(y) * pitchB; };
    int top = 0;
    while (top < height && std::memcmp(rowA(top), rowB(top), rowBytes) == 0) ++top;
    if (top == height) return r;
    int bottom = height - 1;
    while (bottom > top && std::memcmp(rowA(bottom), rowB(bottom), rowBytes) == 0) --bottom;
    // left starts past the last column and right before the first, so each changed row can only
    // widen them.
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint32_t *p = rowA(y), *q = rowB(y);
        // Eight pixels at a time first: the fixed-size comparisons become a few vector instructions.
        int l = 0;
        while (l + 8 <= left && std::memcmp(p + l, q + l, 32) == 0) l += 8;
        while (l < left && p[l] == q[l]) ++l;
        if (l == width) continue;  // an unchanged row between changed ones
        left = std::min(left, l);
        int rt = width - 1;
        while (rt - 8 > right && std::memcmp(p + rt - 7, q + rt - 7, 32) == 0) rt -= 8;
        while (rt > right && p[rt] == q[rt]) --rt;
        right = std::max(right, rt);
    }
    r.mX = left;
    r.mY = top;
    // Example: left 3 and right 7 give a width of 5.
    r.mWidth = right - left + 1;
    r.mHeight = bottom - top + 1;
    return r;
}

bool IsSoftwareRasterizer(const char* glRendererName) {
    if (!glRendererName) return false;
    std::string name(glRendererName);
    // The char is cast to unsigned char first, because tolower on a negative char value is
    // undefined.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

} // namespace Vexa
