/*
 * Builds the elementary transforms by setting entries of Matrix3's identity default, and composes
 * them with the usual row-by-column product.
 */
#include "framework/graphics/Transform.h"

#include <cmath>

namespace Vexa {

Matrix3 Matrix3::Translation(float tx, float ty) {
    Matrix3 r;
    // The offsets sit in the third column and are multiplied by the vector's constant 1, so
    // Translation(3, 4) maps (1, 1) to (4, 5).
    r.m[0][2] = tx;
    r.m[1][2] = ty;
    return r;
}

Matrix3 Matrix3::Scale(float sx, float sy) {
    Matrix3 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    return r;
}

Matrix3 Matrix3::Rotation(float angle) {
    Matrix3 r;
    // No turn (every unturned sprite's transform is rebuilt through here): cos 0 = 1, sin ±0 = ±0.
    const bool none = angle == 0;
    const float c = none ? 1.0f : std::cos(angle), s = none ? angle : std::sin(angle);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix3 Matrix3::operator*(const Matrix3& o) const {
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float v = 0;
            // Because points are column vectors, (A * B) applied to a point applies B first, then
            // A.
            for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
            r.m[i][j] = v;
        }
    return r;
}

} // namespace Vexa
