/*
 * Supplies small copyable value types whose arithmetic returns new values, so a transform is
 * computed by chaining expressions rather than by editing shared state. A Quaternion turns a
 * Vector3, TRS folds position, rotation and scale into a Matrix4x4, and Position, Rotation and
 * LossyScale take such a matrix apart again. Default construction gives neutral values: zero
 * vectors, the identity rotation and matrix, a zero rect. The equality operators compare floats
 * exactly, so computed results are better compared with math::Approximately.
 */
#pragma once
// Vectors, rotations, affine matrices and rectangles for transforms and the UI layer. Floats, as the game's
// arithmetic is; angles are degrees at the interface. Euler angles apply in the order Z, X, Y (roll, then
// pitch, then yaw), so a rotation "about the axis facing the viewer" is a pure Z angle.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Callers keep i to 0 or 1: index 0 selects x and other values fall through to y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    // Memberwise float comparison: 0 equals -0, and a vector holding NaN is unequal even to
    // itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from {0, 0} to {10, 20}, t = 0.25 gives {2.5, 5} and t = 1.5 runs past b
    // to {15, 30}.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Being implicit, this lets a Vector2 join a Vector3 expression: Vector2{1, 2} + Vector3{0, 0,
    // 5} gives {1, 2, 5}. The way back loses z, so it has to be spelled out.
    constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}  // NOLINT: widening, like the engine's
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;

    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: {1, 0, 0} with {0, 1, 0} gives {0, 0, 1}, swapped it gives {0, 0, -1}.
    // Parallel inputs give zero, which has no direction to normalize.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // A length of 1e-12 or less yields the zero vector instead of a division by almost nothing, so
    // callers cannot assume the result has length 1.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-12f ? *this / m : Vector3{};
    }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};

// A rotation. Multiplication composes (a * b rotates by b, then by a).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Z first, then X, then Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Each angle in [0, 360).
    Vector3 eulerAngles() const;
    // Negating x, y and z gives the conjugate, which equals the inverse at length 1. At length 2,
    // multiplying it by the original would give {0, 0, 0, 4} instead of the identity.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quaternion normalized() const;
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Not commutative, so swapping the operands changes the rotation. Rounding slowly moves a long
    // chain of products off unit length, which Inverse depends on.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v);
    // Compares components, not rotations: {0, 0, 0, 1} and {0, 0, 0, -1} turn a vector the same
    // way yet are unequal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// An affine 4x4 matrix, column-major (m[column][row]); points are columns.
struct Matrix4x4 {
    // Each inner brace is a column, so translation sits in m[3][0] to m[3][2] and the bottom row
    // is m[0][3] to m[3][3].
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // The bottom row is ignored and there is no divide by w, so a projection matrix would give
    // wrong points. With scale 2 and translation {5, 0, 0}, {1, 1, 1} maps to {7, 2, 2}.
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // Leaves out the translation column, as suits directions and offsets: the matrix from the
    // example above maps {1, 1, 1} to {2, 2, 2}. Under uneven scale, a surface normal sent through
    // here does not stay perpendicular to its surface.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    Vector3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
    // The inverse of an affine matrix; the identity when it is singular.
    Matrix4x4 InverseAffine() const;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

    // The parts of an affine matrix without shear (a negative determinant flips the x scale).
    Vector3 Position() const { return GetColumn3(3); }
    Vector3 LossyScale() const;
    Quaternion Rotation() const;
};

// Stored as the minimum corner plus a size, with the far edges computed on request. The tests
// presume sizes of zero or more: with x = 0 and width = -2, no point meets both x bounds in
// Contains.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // MinMax(2, 3, 5, 7) gives position {2, 3} and size {3, 4}. The corners are not sorted, so
    // swapped ones produce negative sizes.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Edges included.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Strict comparisons, unlike Contains: {0, 0, 2, 2} and {2, 0, 2, 2} share an edge and both
    // contain {2, 1}, yet do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // The common part; an empty rect (zero size) when they do not overlap.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        // The larger of the near edges and the smaller of the far ones bound the common part: {0,
        // 0, 4, 4} and {2, 1, 4, 4} give {2, 1, 2, 3}.
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Without this test, separated rects would come out with a negative size. The corner
        // returned here may lie outside one of the inputs, so judge emptiness by size, not
        // position.
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return MinMax(x0, y0, x1, y1);
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

namespace math {
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;
// NaN fails both comparisons and passes through unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// Rounding can miss b at t = 1 when the magnitudes differ widely: in float arithmetic, Lerp(1e8f,
// 1, 1) gives 0.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute up to magnitude 1 and relative above it: near 1000 it is about 0.01,
// so 1000 and 1000.005 match, while 0 and 0.00002 do not.
inline bool Approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
}  // namespace math

}  // namespace engine
