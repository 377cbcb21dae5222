/*
 * Implements element access, inversion, decomposition, transform builders and products for
 * column-vector matrices. Access by row and column or by index goes through one table of member
 * pointers after a range check, and the row and column getters and setters build on it. The
 * determinant and the inverse share one set of 2x2 minors, so they agree on when a matrix is
 * singular. The builders start from the identity, or from zero for a perspective projection, and
 * fill in just the elements that differ.
 */
#include "engine/math/Matrix4x4.h"

#include <cstdio>
#include <stdexcept>

namespace Engine {

namespace {

// The sixteen fields in storage order (column-major).
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32, &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Turns row and column into a position in kElements: row 1, column 2 gives 2 * 4 + 1 = 9, which is
// m12. Both arguments are checked on their own, since row 4, column 0 would otherwise pass as
// element 4, m01.
int CheckedIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Matrix4x4 row or column out of range");
    return column * 4 + row;
}

int CheckedIndex(int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Matrix4x4 index out of range");
    return index;
}

// The 2x2 minors of rows 0-1 and of rows 2-3 that the 4x4 determinant and inverse are built from.
struct Minors {
    // Minors of rows 0-1; s0 to s5 take the column pairs 01, 02, 03, 12, 13 and 23.
    float s0, s1, s2, s3, s4, s5;
    // Minors of rows 2-3 over the same column pairs in the same order, so s0 and c5 together cover
    // all four columns, as do s1 and c4, and so on.
    float c0, c1, c2, c3, c4, c5;
    float determinant;
};

Minors ComputeMinors(const Matrix4x4& m) {
    Minors k{};
    k.s0 = m.m00 * m.m11 - m.m10 * m.m01;
    k.s1 = m.m00 * m.m12 - m.m10 * m.m02;
    k.s2 = m.m00 * m.m13 - m.m10 * m.m03;
    k.s3 = m.m01 * m.m12 - m.m11 * m.m02;
    k.s4 = m.m01 * m.m13 - m.m11 * m.m03;
    k.s5 = m.m02 * m.m13 - m.m12 * m.m03;
    k.c5 = m.m22 * m.m33 - m.m32 * m.m23;
    k.c4 = m.m21 * m.m33 - m.m31 * m.m23;
    k.c3 = m.m21 * m.m32 - m.m31 * m.m22;
    k.c2 = m.m20 * m.m33 - m.m30 * m.m23;
    k.c1 = m.m20 * m.m32 - m.m30 * m.m22;
    k.c0 = m.m20 * m.m31 - m.m30 * m.m21;
    // Laplace expansion along the first two rows: each product pairs a minor with the one on the
    // two remaining columns, and the signs must stay with their pairs. For Scale((2, 3, 4)), s0 =
    // 6 and c5 = 4 are the only pair that counts, giving 24.
    k.determinant = k.s0 * k.c5 - k.s1 * k.c4 + k.s2 * k.c3 + k.s3 * k.c2 - k.s4 * k.c1 + k.s5 * k.c0;
    return k;
}

}  // namespace

float& Matrix4x4::operator()(int row, int column) { return this->*kElements[CheckedIndex(row, column)]; }
float Matrix4x4::operator()(int row, int column) const { return this->*kElements[CheckedIndex(row, column)]; }
float& Matrix4x4::operator[](int index) { return this->*kElements[CheckedIndex(index)]; }
float Matrix4x4::operator[](int index) const { return this->*kElements[CheckedIndex(index)]; }

Vector4 Matrix4x4::GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)}; }
Vector4 Matrix4x4::GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }

void Matrix4x4::SetColumn(int i, const Vector4& v) {
    for (int row = 0; row < 4; ++row) (*this)(row, i) = v[row];
}

void Matrix4x4::SetRow(int i, const Vector4& v) {
    for (int column = 0; column < 4; ++column) (*this)(i, column) = v[column];
}

float Matrix4x4::determinant() const { return ComputeMinors(*this).determinant; }

Matrix4x4 Matrix4x4::inverse() const {
    const Minors k = ComputeMinors(*this);
    // Only an exact 0 counts as singular; a tiny determinant still goes through the division.
    if (k.determinant == 0.0f) return zero;
    const float d = 1.0f / k.determinant;
    Matrix4x4 r;
    // The transposed cofactors over the determinant. Columns 0 and 1 of the result use the c
    // minors, columns 2 and 3 the s minors.
    r.m00 = (m11 * k.c5 - m12 * k.c4 + m13 * k.c3) * d;
    r.m01 = (-m01 * k.c5 + m02 * k.c4 - m03 * k.c3) * d;
    r.m02 = (m31 * k.s5 - m32 * k.s4 + m33 * k.s3) * d;
    r.m03 = (-m21 * k.s5 + m22 * k.s4 - m23 * k.s3) * d;
    r.m10 = (-m10 * k.c5 + m12 * k.c2 - m13 * k.c1) * d;
    r.m11 = (m00 * k.c5 - m02 * k.c2 + m03 * k.c1) * d;
    r.m12 = (-m30 * k.s5 + m32 * k.s2 - m33 * k.s1) * d;
    r.m13 = (m20 * k.s5 - m22 * k.s2 + m23 * k.s1) * d;
    r.m20 = (m10 * k.c4 - m11 * k.c2 + m13 * k.c0) * d;
    r.m21 = (-m00 * k.c4 + m01 * k.c2 - m03 * k.c0) * d;
    r.m22 = (m30 * k.s4 - m31 * k.s2 + m33 * k.s0) * d;
    r.m23 = (-m20 * k.s4 + m21 * k.s2 - m23 * k.s0) * d;
    r.m30 = (-m10 * k.c3 + m11 * k.c1 - m12 * k.c0) * d;
    r.m31 = (m00 * k.c3 - m01 * k.c1 + m02 * k.c0) * d;
    r.m32 = (-m30 * k.s3 + m31 * k.s1 - m32 * k.s0) * d;
    r.m33 = (m20 * k.s3 - m21 * k.s1 + m22 * k.s0) * d;
    return r;
}

// The constructor takes columns, so handing it the rows transposes.
Matrix4x4 Matrix4x4::transpose() const { return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)}; }

// Columns 2 and 1 are where the matrix sends the z and y axes. LookRotation normalises both, so
// positive scale drops out; column 0 is not read.
Quaternion Matrix4x4::rotation() const { return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21)); }

// Lengths carry no sign, so a mirrored axis reports a positive scale.
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(), Vector3(m02, m12, m22).magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // The divisor is 1 for an affine matrix. It must not be 0, which a Perspective matrix yields
    // for points with z == 0.
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return {(m00 * p.x + m01 * p.y + m02 * p.z + m03) * w, (m10 * p.x + m11 * p.y + m12 * p.z + m13) * w,
            (m20 * p.x + m21 * p.y + m22 * p.z + m23) * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13, m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    // Equals Translate * Rotate * Scale without the two products: scaling on the right multiplies
    // whole columns, and the position lands in column 3 unscaled. With no rotation, scale 2 and
    // position 5 on x, the point x = 1 goes to 7.
    Matrix4x4 m = Rotate(q);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m;
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // s = 2 / |q|^2 keeps the result a pure rotation even for a slightly unnormalised q.
    const float n = Quaternion::Dot(q, q);
    // A zero quaternion gives s = 0 and so the identity. For q = (0, 0, 1, 1), n = 2 and s = 1, so
    // zz = wz = 1 and the upper left becomes 0, -1 over 1, 0: a quarter turn about z.
    const float s = n > 0.0f ? 2.0f / n : 0.0f;
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m01 = xy - wz;
    m.m02 = xz + wy;
    m.m10 = xy + wz;
    m.m11 = 1.0f - (xx + zz);
    m.m12 = yz - wx;
    m.m20 = xz - wy;
    m.m21 = yz + wx;
    m.m22 = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Half the field of view spans the distance from the view axis to the top edge, so 90 degrees
    // gives a cotangent of 1.
    const float cotangent = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m = zero;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // With zNear 1 and zFar 3, m22 = -2 and m23 = -3. At z = -1 that gives depth -1 over w 1, at z
    // = -3 depth 3 over w 3, hence -1 and +1 after the divide.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    // Makes w equal to -z, the distance in front of the viewer; m33 has to stay 0 for this.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0: left 0 and right 10
    // give 0.2 and -1, so x = 10 lands on 1. Opposite bounds must differ.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
    return true;
}

std::string Matrix4x4::ToString() const {
    std::string text;
    // Room for the longest finite row: four numbers of up to 46 characters, three tabs, a newline
    // and the terminator make 189.
    char line[224];
    for (int row = 0; row < 4; ++row) {
        std::snprintf(line, sizeof line, "%.5f\t%.5f\t%.5f\t%.5f\n", (*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3));
        text += line;
    }
    return text;
}

}  // namespace Engine
