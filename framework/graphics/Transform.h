#pragma once

namespace Vexa {

// A 3x3 transform acting on column vectors (x, y, 1): x' = m[0][0]x + m[0][1]y + m[0][2].
struct Matrix3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Matrix3 Identity() { return Matrix3(); }
    static Matrix3 Translation(float tx, float ty);
    static Matrix3 Scale(float sx, float sy);
    // Rotation by an angle in radians; positive angles turn counter-clockwise on screen (y down),
    // the same sense as rotated blits.
    static Matrix3 Rotation(float angle);
    Matrix3 operator*(const Matrix3& o) const;
    void Apply(float x, float y, float& outX, float& outY) const {
        outX = m[0][0] * x + m[0][1] * y + m[0][2];
        outY = m[1][0] * x + m[1][1] * y + m[1][2];
    }
};

// One corner of a textured triangle: position in destination pixels (pixel centres at whole numbers)
// and texture coordinates as fractions of the source image's width and height.
struct TriVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
};

struct TexturedTriangle {
    TriVertex mVertex[3];
};

} // namespace Vexa
