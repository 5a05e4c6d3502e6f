#pragma once

#include "framework/graphics/Transform.h"

namespace Vexa {

// A placement of an image: pivot offset, translation, scale and rotation, and the matrix they make.
// Drawing picks the cheapest operation that shows it: rotated, sub-pixel or stretched blits, or the
// full matrix when only a matrix describes it.
class ImageTransform {
public:
    void Reset();
    void Translate(float x, float y);
    void Scale(float sx, float sy);
    void Rotate(float angle);
    void SetPivot(float x, float y);
    // Sets an arbitrary matrix; from then on only matrix drawing shows it.
    void SetMatrix(const Matrix3& m);
    const Matrix3& GetMatrix() const { return mMatrix; }

    bool mComplex = false;
    bool mHaveRot = false;
    bool mHaveScale = false;
    float mPivotX = 0, mPivotY = 0;
    float mTransX = 0, mTransY = 0;
    float mScaleX = 1, mScaleY = 1;
    float mRot = 0;
    Matrix3 mMatrix;

private:
    void Rebuild();
};

} // namespace Vexa
