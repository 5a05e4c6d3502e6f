#include "framework/graphics/ImageTransform.h"

namespace Vexa {

void ImageTransform::Reset() { *this = ImageTransform(); }

// The matrix maps points relative to the source centre: move by the pivot, scale, rotate, translate.
void ImageTransform::Rebuild() {
    if (mComplex) return;
    mMatrix = Matrix3::Translation(mTransX, mTransY) * Matrix3::Rotation(mRot) * Matrix3::Scale(mScaleX, mScaleY) *
              Matrix3::Translation(mPivotX, mPivotY);
}

void ImageTransform::Translate(float x, float y) {
    mTransX += x;
    mTransY += y;
    if (mComplex) mMatrix = Matrix3::Translation(x, y) * mMatrix;
    else Rebuild();
}

void ImageTransform::Scale(float sx, float sy) {
    mScaleX *= sx;
    mScaleY *= sy;
    mHaveScale = mScaleX != 1 || mScaleY != 1;
    if (mHaveRot) mComplex = true;  // scale after a rotation cannot be split back into parts
    if (mComplex) mMatrix = Matrix3::Scale(sx, sy) * mMatrix;
    else Rebuild();
}

void ImageTransform::Rotate(float angle) {
    mRot += angle;
    mHaveRot = mRot != 0;
    if (mHaveScale) mComplex = true;
    if (mComplex) mMatrix = Matrix3::Rotation(angle) * mMatrix;
    else Rebuild();
}

void ImageTransform::SetPivot(float x, float y) {
    mPivotX = x;
    mPivotY = y;
    Rebuild();
}

void ImageTransform::SetMatrix(const Matrix3& m) {
    mComplex = true;
    mMatrix = m;
}

} // namespace Vexa
