#pragma once
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

/// A 4x4 float matrix for column vectors (p' = M * p), stored column by column.
/// Field mRC is row R, column C.
struct Matrix4x4 {
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

    /// The identity matrix.
    constexpr Matrix4x4() = default;
    /// A matrix from its four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    /// The identity matrix.
    static const Matrix4x4 identity;
    /// All elements zero.
    static const Matrix4x4 zero;

    /// Element at row, column (each 0..3); throws std::out_of_range otherwise.
    float& operator()(int row, int column);
    /// Element at row, column (each 0..3); throws std::out_of_range otherwise.
    float operator()(int row, int column) const;
    /// Element by storage index, column-major: index = column * 4 + row; throws std::out_of_range outside 0..15.
    float& operator[](int index);
    /// Element by storage index, column-major: index = column * 4 + row; throws std::out_of_range outside 0..15.
    float operator[](int index) const;

    /// Column i (0..3).
    Vector4 GetColumn(int i) const;
    /// Row i (0..3).
    Vector4 GetRow(int i) const;
    /// Replaces column i (0..3).
    void SetColumn(int i, const Vector4& v);
    /// Replaces row i (0..3).
    void SetRow(int i, const Vector4& v);

    /// Determinant.
    float determinant() const;
    /// The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    /// Rows swapped with columns.
    Matrix4x4 transpose() const;
    /// The translation part (column 3).
    Vector3 GetPosition() const { return {m03, m13, m23}; }
    /// The rotation part, assuming this is a rotation-translation-scale matrix without negative scale.
    Quaternion rotation() const;
    /// The length of each of the first three columns: the scale of a rotation-translation-scale matrix.
    Vector3 lossyScale() const;

    /// point transformed as (point, 1), then divided by the resulting w (for projection matrices).
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// point transformed as (point, 1), ignoring the bottom row; faster for affine matrices.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// direction transformed as (direction, 0): rotated and scaled, not translated.
    Vector3 MultiplyVector(const Vector3& direction) const;

    /// Rows of five-decimal numbers separated by tabs, one line per row.
    std::string ToString() const;

    /// Determinant of m.
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    /// Inverse of m; the zero matrix when m is singular.
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    /// Transpose of m.
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    /// Scales by scale, then rotates by rotation, then translates by position.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// Translation by v.
    static Matrix4x4 Translate(const Vector3& v);
    /// Rotation by q.
    static Matrix4x4 Rotate(const Quaternion& q);
    /// Scale by v along each axis.
    static Matrix4x4 Scale(const Vector3& v);
    /// Perspective projection into clip space with depth -1 at zNear and +1 at zFar, for a
    /// view that looks down -z; fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// Orthographic projection of the box [left, right] x [bottom, top] x [-zNear, -zFar]
    /// onto the clip cube [-1, 1]^3, for a view that looks down -z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// Matrix product: applies b first, then a.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    /// v transformed by m.
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    /// Approximate equality, column by column as Vector4s.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

}  // namespace Engine
