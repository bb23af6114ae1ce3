/*
 * Builds, combines and takes apart rotations and affine transforms. Quaternions become 3x3
 * matrices, indexed r[row][col], to yield angles or fill a transform, and a transform's columns,
 * once divided by their scale, go back to a quaternion. Matrix4x4 is indexed m[column][row] with
 * the translation in column 3, so the two index orders swap wherever values cross over. Products
 * apply the right-hand operand first.
 */
#include "engine/core/math.h"

namespace engine {
namespace {

// Maps an angle into 0 up to but not including 360: -90 gives 270. Values within 1e-4 of a full
// turn snap to 0, so rounding does not turn a zero angle into 359.9999.
float WrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f && r < 360.0f + 1e-4f) r = 0;
    return r;
}

// Row-major 3x3 rotation of a unit quaternion: r[row][col].
void ToMatrix(const Quaternion& q, float r[3][3]) {
    // A 90 degree turn about y has y = w = 0.7071, so r[0][2] is 1 and r[2][0] is -1: the z axis
    // lands on x.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz);
    r[0][1] = 2 * (xy - wz);
    r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);
    r[1][1] = 1 - 2 * (xx + zz);
    r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);
    r[2][1] = 2 * (yz + wx);
    r[2][2] = 1 - 2 * (xx + yy);
}

// Each branch solves first for a component that is at least one half in size for a proper
// rotation, so the divisor s, four times that component, stays at 2 or more. A half turn about x
// has diagonal 1, -1, -1 and trace -1: the second branch gets s = 4, x = 1, w = 0.
Quaternion FromMatrix(const float r[3][3]) {
    Quaternion q;
    const float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (r[2][1] - r[1][2]) / s;
        q.y = (r[0][2] - r[2][0]) / s;
        q.z = (r[1][0] - r[0][1]) / s;
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q.w = (r[2][1] - r[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (r[0][1] + r[1][0]) / s;
        q.z = (r[0][2] + r[2][0]) / s;
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q.w = (r[0][2] - r[2][0]) / s;
        q.x = (r[0][1] + r[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (r[1][2] + r[2][1]) / s;
    } else {
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q.w = (r[1][0] - r[0][1]) / s;
        q.x = (r[0][2] + r[2][0]) / s;
        q.y = (r[1][2] + r[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // An axis without direction gives the default quaternion.
    if (n == Vector3{}) return {};
    const float half = degrees * math::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Turns about z first, then x, then y. eulerAngles reads its matrix elements for exactly this
    // order, so the two must change together.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vector3 Quaternion::eulerAngles() const {
    float r[3][3];
    ToMatrix(normalized(), r);
    // This element is minus the sine of x. Rounding can push it just past 1, where asin would
    // return NaN.
    const float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r[0][2], r[2][2]);
        z = std::atan2(r[1][0], r[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and only their
        // combination can be recovered. It all goes to y: Euler(90, 50, 20) reads back as about
        // (90, 30, 0).
        y = std::atan2(-r[2][0], r[0][0]);
        z = 0;
    }
    return {WrapDegrees(x * math::kRad2Deg), WrapDegrees(y * math::kRad2Deg), WrapDegrees(z * math::kRad2Deg)};
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return {};
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping b takes the shorter arc. From
    // 0 to 350 degrees, the halfway point is then 355, not 175.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Rotations less than about 3.6 degrees apart: the sine below nears zero, so blend linearly
    // and restore unit length.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The relative rotation's half angle, from its vector and scalar parts (exact near zero, unlike acos).
    const Quaternion d = a.normalized().Inverse() * b.normalized();
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The absolute value treats a quaternion and its negative alike, keeping the result within 0
    // to 180 degrees.
    return 2.0f * std::atan2(v, std::fabs(d.w)) * math::kRad2Deg;
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Scales first, then rotates, then moves: each rotation column is multiplied by its own axis
// scale. ToMatrix does not normalize, so q must have unit length.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    float r[3][3];
    ToMatrix(q, r);
    Matrix4x4 out;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out.m[c][row] = r[row][c] * s[c];
    out.m[0][3] = out.m[1][3] = out.m[2][3] = 0;
    out.m[3][0] = p.x;
    out.m[3][1] = p.y;
    out.m[3][2] = p.z;
    out.m[3][3] = 1;
    return out;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out.m[c][r] = a.m[0][r] * b.m[c][0] + a.m[1][r] * b.m[c][1] + a.m[2][r] * b.m[c][2] + a.m[3][r] * b.m[c][3];
    return out;
}

// Assumes a bottom row of 0, 0, 0, 1, as TRS writes; the row is not read.
Matrix4x4 Matrix4x4::InverseAffine() const {
    // The linear part by its adjugate; a[row][col].
    const float a00 = m[0][0], a01 = m[1][0], a02 = m[2][0];
    const float a10 = m[0][1], a11 = m[1][1], a12 = m[2][1];
    const float a20 = m[0][2], a21 = m[1][2], a22 = m[2][2];
    const float c00 = a11 * a22 - a12 * a21, c01 = a02 * a21 - a01 * a22, c02 = a01 * a12 - a02 * a11;
    const float c10 = a12 * a20 - a10 * a22, c11 = a00 * a22 - a02 * a20, c12 = a02 * a10 - a00 * a12;
    const float c20 = a10 * a21 - a11 * a20, c21 = a01 * a20 - a00 * a21, c22 = a00 * a11 - a01 * a10;
    const float det = a00 * c00 + a01 * c10 + a02 * c20;
    // The determinant shrinks with the cube of a uniform scale: 1e-6 still inverts, while 1e-7
    // gives the default matrix.
    if (std::fabs(det) < 1e-20f) return {};
    const float k = 1.0f / det;
    Matrix4x4 out;
    const float inv[3][3] = {{c00 * k, c01 * k, c02 * k}, {c10 * k, c11 * k, c12 * k}, {c20 * k, c21 * k, c22 * k}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.m[c][r] = inv[r][c];
    const Vector3 t = GetColumn3(3);
    // Undoing the move comes after undoing the linear part, so the new translation is minus the
    // inverse times the old one.
    for (int r = 0; r < 3; ++r) out.m[3][r] = -(inv[r][0] * t.x + inv[r][1] * t.y + inv[r][2] * t.z);
    out.m[0][3] = out.m[1][3] = out.m[2][3] = 0;
    out.m[3][3] = 1;
    return out;
}

Vector3 Matrix4x4::LossyScale() const {
    Vector3 s{GetColumn3(0).magnitude(), GetColumn3(1).magnitude(), GetColumn3(2).magnitude()};
    const float det = Vector3::Dot(GetColumn3(0), Vector3::Cross(GetColumn3(1), GetColumn3(2)));
    // Lengths lose the sign, and the determinant shows only that there is a mirroring, not on
    // which axis. It is put on x: scale (1, -2, 3) reads back as (-1, 2, 3), and Rotation makes up
    // the difference with a half turn about z.
    if (det < 0) s.x = -s.x;
    return s;
}

Quaternion Matrix4x4::Rotation() const {
    const Vector3 s = LossyScale();
    float r[3][3];
    for (int c = 0; c < 3; ++c) {
        // Dividing by the signed scale removes the mirroring, which a quaternion cannot hold. A
        // collapsed axis becomes a zero column instead of dividing by zero.
        const float k = std::fabs(s[c]) > 1e-20f ? 1.0f / s[c] : 0.0f;
        for (int row = 0; row < 3; ++row) r[row][c] = m[c][row] * k;
    }
    return FromMatrix(r);
}

}  // namespace engine
