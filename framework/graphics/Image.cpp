/*
 * Gives the base image its attribute copying, cel-grid arithmetic and fallback drawing. DrawRect
 * is built from four FillRect calls and FillSpans from one-row FillRect calls, so a derived image
 * that overrides only FillRect gets outlines and spans as well. The remaining operations do
 * nothing, and PolyFill reports false.
 */
#include "framework/graphics/Image.h"

namespace Vexa {

Image::Image(const Image& other) { CopyAttributes(other); }

Image::~Image() = default;

// Copies size, grid and path; the animation info is duplicated into a new AnimInfo so each image
// owns its own. Pixel data is not part of this copy.
void Image::CopyAttributes(const Image& other) {
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mNumRows = other.mNumRows;
    mNumCols = other.mNumCols;
    mAnimInfo = other.mAnimInfo ? std::make_unique<AnimInfo>(*other.mAnimInfo) : nullptr;
    mFilePath = other.mFilePath;
}

Rect Image::GetCelRect(int cel) const {
    // A column count of 0 or less is treated as 1 to avoid dividing by zero. With 4 columns, cel 6
    // is column 2, row 1.
    int cols = mNumCols > 0 ? mNumCols : 1;
    return GetCelRect(cel % cols, cel / cols);
}

Rect Image::GetCelRect(int col, int row) const {
    int w = GetCelWidth(), h = GetCelHeight();
    // With a 64x32 image split into 4 columns and 2 rows, cells are 16x16, so (2, 1) gives
    // Rect(32, 16, 16, 16).
    return Rect(col * w, row * h, w, h);
}

bool Image::PolyFill(const float*, int, const Rect&, const Color&, int, int, int, bool) { return false; }
void Image::FillRect(const Rect&, const Color&, int) {}

// For r = (10, 20, 5, 3): top (10,20,6,1), bottom (10,23,6,1), left (10,21,1,2), right
// (15,21,1,2). The sides start one row down and are one row shorter, so the corners are not filled
// twice.
void Image::DrawRect(const Rect& r, const Color& color, int drawMode) {
    FillRect(Rect(r.mX, r.mY, r.mWidth + 1, 1), color, drawMode);
    FillRect(Rect(r.mX, r.mY + r.mHeight, r.mWidth + 1, 1), color, drawMode);
    FillRect(Rect(r.mX, r.mY + 1, 1, r.mHeight - 1), color, drawMode);
    FillRect(Rect(r.mX + r.mWidth, r.mY + 1, 1, r.mHeight - 1), color, drawMode);
}

void Image::ClearRect(const Rect&) {}
void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::FillSpans(const Span* spans, int count, const Color& color, int drawMode) {
    // Each span becomes a rectangle one pixel high.
    for (int i = 0; i < count; ++i) FillRect(Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), color, drawMode);
}

void Image::Blt(Image*, int, int, const Rect&, const Color&, int) {}
void Image::BltF(Image*, float, float, const Rect&, const Rect&, const Color&, int) {}
void Image::BltRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int, double, float, float) {}
void Image::StretchBlt(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}
void Image::BltMatrix(Image*, float, float, const Matrix3&, const Rect&, const Color&, int, const Rect&, bool) {}
void Image::BltTriangles(Image*, const TexturedTriangle*, int, const Rect&, const Color&, int, float, float, bool) {}
void Image::BltMirror(Image*, int, int, const Rect&, const Color&, int) {}
void Image::StretchBltMirror(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

} // namespace Vexa
