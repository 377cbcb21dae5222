/*
 * Checks Matrix4x4 by comparing it with independent routes to the same answer: quaternion and
 * vector arithmetic for TRS, products with the inverse for inversion, and hand-worked points for
 * the projections. A shared table of transforms feeds the TRS tests, and NearMatrix does the
 * whole-matrix comparisons. The conventions callers depend on are fixed here too: vectors are
 * columns, the right operand of a product acts first, storage is column-major, and projections
 * look down negative z with clip depth from -1 to 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Testing::Near;
using Testing::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    // Compares column by column and stops at the first mismatch, reporting its index, the message
    // from Near and the whole matrix.
    for (int i = 0; i < 4; ++i) {
        const auto column = Near(actual.GetColumn(i), expected.GetColumn(i), tolerance);
        if (!column) return ::testing::AssertionFailure() << "column " << i << ": " << column.message() << "\n" << actual.ToString();
    }
    return ::testing::AssertionSuccess();
}

// Arguments for one TRS matrix, with the rotation as Euler angles in degrees.
struct Transform {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Covers identity, a plain quarter turn, uneven scale with a general rotation, a large offset, and
// a pitch close to 90. The scales must stay positive: a zero would leave no inverse to test, and
// negative ones could not be read back unambiguously from the matrix.
const Transform kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {30, 45, 60}, {2, 3, 4}}, {{100, -200, 50}, {10, -20, 170}, {0.5f, 0.25f, 8}},
    {{0, 0, 0}, {89, 0, 0}, {1, 1, 1}},
};

TEST(Matrix4x4, TRSTimesInverseIsIdentity) {
    for (const auto& t : kTransforms) {
        // The member and the static form of the inverse are both used, one on each side of the
        // product. The tolerance is wider than the default because offsets of up to 200 magnify
        // rounding errors.
        const Matrix4x4 m = Matrix4x4::TRS(t.position, Quaternion::Euler(t.euler), t.scale);
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << Describe(t.position) << Describe(t.euler);
        EXPECT_TRUE(NearMatrix(Matrix4x4::Inverse(m) * m, Matrix4x4::identity, 1e-4f)) << Describe(t.position) << Describe(t.euler);
    }
}

// The expected point is built without a matrix. For the second row, p = (0.5, -1, 2) turned 90
// degrees about y becomes (2, -1, -0.5), and adding (1, 2, 3) gives (3, 1, 2.5). MultiplyVector
// must leave out that last addition.
TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    const Vector3 p(0.5f, -1, 2);
    for (const auto& t : kTransforms) {
        const Quaternion q = Quaternion::Euler(t.euler);
        const Matrix4x4 m = Matrix4x4::TRS(t.position, q, t.scale);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), t.position + q * Vector3::Scale(t.scale, p), 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), t.position + q * Vector3::Scale(t.scale, p), 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(t.scale, p), 1e-4f));
        EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(t.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(t.scale), 1e-4f));
    }
}

TEST(Matrix4x4, RotationAndScaleCanBeReadBack) {
    for (const auto& t : kTransforms) {
        const Quaternion q = Quaternion::Euler(t.euler);
        const Matrix4x4 m = Matrix4x4::TRS(t.position, q, t.scale);
        EXPECT_TRUE(SameRotation(m.rotation(), q, 1e-2f)) << Describe(t.euler);
        EXPECT_TRUE(Near(m.lossyScale(), t.scale, 1e-4f));
        EXPECT_TRUE(Near(m.GetPosition(), t.position));
    }
}

// Rotation and translation contribute a factor of 1, so only the scale remains: 2 * 3 * 4 = 24 for
// the third row.
TEST(Matrix4x4, DeterminantOfTRSIsTheScaleVolume) {
    for (const auto& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, Quaternion::Euler(t.euler), t.scale);
        EXPECT_NEAR(m.determinant(), t.scale.x * t.scale.y * t.scale.z, 1e-3f);
    }
    const Matrix4x4 a = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    const Matrix4x4 b = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(5, 6, 7), {2, 2, 2});
    // The tolerance is relative to the product, and Abs keeps it from going negative, which
    // EXPECT_NEAR could never satisfy.
    EXPECT_NEAR((a * b).determinant(), a.determinant() * b.determinant(), 1e-3f * Mathf::Abs(a.determinant() * b.determinant()));
}

// The bottom row of a projection is not (0, 0, 0, 1), so an inverse that handles only affine
// matrices would fail here.
TEST(Matrix4x4, InverseOfAProjectionUndoesIt) {
    const Matrix4x4 p = Matrix4x4::Perspective(75, 16.0f / 9.0f, 0.1f, 500);
    EXPECT_TRUE(NearMatrix(p * p.inverse(), Matrix4x4::identity, 1e-4f));
    const Vector3 point(3, -2, -40);
    // Perspective squeezes distant depths together: 40 units away already lies at about 0.995 in
    // clip depth. Undoing that magnifies float error, hence the loose tolerance.
    EXPECT_TRUE(Near(p.inverse().MultiplyPoint(p.MultiplyPoint(point)), point, 1e-2f));
}

TEST(Matrix4x4, InverseOfAGeneralMatrixUndoesIt) {
    // Full matrices with no affine bottom row, then a projection combined with a transform.
    const Matrix4x4 cases[] = {
        Matrix4x4(Vector4(2, 1, 0, 3), Vector4(-1, 4, 2, 0), Vector4(0, 3, -2, 1), Vector4(5, 0, 1, 2)),
        Matrix4x4(Vector4(1, 2, 3, 4), Vector4(0, 1, 5, 6), Vector4(7, 0, 1, 8), Vector4(9, 10, 0, 1)),
        Matrix4x4::Perspective(60, 1.5f, 0.3f, 100) * Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(20, 30, 40), {1, 2, 1}),
    };
    for (const Matrix4x4& m : cases) {
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << m.ToString();
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity, 1e-4f)) << m.ToString();
    }
}

// A scale of 0 on x flattens space, so the determinant is 0 and no inverse exists. The zero matrix
// is returned rather than infinities from dividing by it.
TEST(Matrix4x4, InverseOfSingularMatrixIsZero) {
    EXPECT_TRUE(NearMatrix(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero));
    EXPECT_EQ(Matrix4x4::zero.determinant(), 0.0f);
}

TEST(Matrix4x4, ElementsAreAddressedByRowAndColumn) {
    // Element (row, column) lives at index row + 4 * column, so (2, 3) is index 14 and also the
    // field m23.
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m.m23, 3.0f);
    // Storage is column-major, so the translation sits at indices 12..14.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[14], 3.0f);
    EXPECT_TRUE(Near(m.GetColumn(3), {1, 2, 3, 1}));
    EXPECT_TRUE(Near(m.GetRow(0), {1, 0, 0, 1}));
    // A write through the call operator must show up under the field name and the flat index
    // alike, as they name the same element.
    m(3, 0) = 7;
    EXPECT_EQ(m.m30, 7.0f);
    EXPECT_EQ(m[3], 7.0f);
    // Row 4 of column 0 would flatten to index 4, which is a valid slot. Row and column therefore
    // need their own range checks before they are combined.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
}

TEST(Matrix4x4, SetRowAndSetColumnWriteTheRightElements) {
    Matrix4x4 m = Matrix4x4::zero;
    m.SetColumn(1, {1, 2, 3, 4});
    // Written after the column, so the shared element (2, 1) changes from 3 to 6.
    m.SetRow(2, {5, 6, 7, 8});
    EXPECT_EQ(m(0, 1), 1.0f);
    EXPECT_EQ(m(3, 1), 4.0f);
    EXPECT_EQ(m(2, 1), 6.0f);
    EXPECT_EQ(m(2, 3), 8.0f);
    // Neither write touches this element. It would be 3 if SetColumn had filled row 1, or 6 if
    // SetRow had filled column 2.
    EXPECT_EQ(m(1, 2), 0.0f);
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    // Sixteen distinct values, so a misplaced element cannot go unnoticed.
    const Matrix4x4 m(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16));
    const Matrix4x4 t = m.transpose();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(t.GetColumn(i), m.GetRow(i)));
    EXPECT_TRUE(NearMatrix(t.transpose(), m));
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    const Matrix4x4 b = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(20, 0, 0), {2, 1, 1});
    const Vector3 p(1, 2, 3);
    EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)), 1e-4f));
    // The fourth component decides whether translation applies. With w = 1 the point turns to (3,
    // 2, -1) and shifts to (4, 2, -1); with w = 0 the same input stays at (3, 2, -1).
    const Vector4 v(1, 2, 3, 1);
    EXPECT_TRUE(Near(a * v, Vector4(a.MultiplyPoint3x4(p), 1.0f), 1e-5f));
    EXPECT_TRUE(Near(a * Vector4(1, 2, 3, 0), Vector4(a.MultiplyVector(p), 0.0f), 1e-5f));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarPlanesToClipDepth) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 10);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -10}), {0, 0, 1}));
    // At 90 degrees the frustum edge has slope 1.
    EXPECT_TRUE(Near(p.MultiplyPoint({1, 1, -1}), {1, 1, -1}));
    // The divide by distance 5 brings x and y to the edge values -1 and 1. Depth does not depend
    // on x or y, so the expected z is taken from the point on the axis at the same distance.
    EXPECT_TRUE(Near(p.MultiplyPoint({-5, 5, -5}), {-1, 1, p.MultiplyPoint({0, 0, -5}).z}));
    const Matrix4x4 wide = Matrix4x4::Perspective(90, 2, 1, 10);
    // The angle is vertical and the aspect of 2 widens only x, so at distance 1 the right edge
    // lies at x = 2.
    EXPECT_TRUE(Near(wide.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, -100}), {1, 1, 1}));
    // Without perspective, depth is linear, so the midpoint (0.5 + 100) / 2 = 50.25 lands on 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -50.25f}), {0, 0, 0}));
}

TEST(Matrix4x4, DefaultIsIdentity) {
    EXPECT_TRUE(NearMatrix(Matrix4x4(), Matrix4x4::identity));
    EXPECT_TRUE(Near(Matrix4x4().MultiplyPoint({1, 2, 3}), {1, 2, 3}));
}

// Rows are printed in reading order although storage runs down the columns, so the translation
// ends the first three lines. The last row also ends with a newline.
TEST(Matrix4x4, ToStringListsRows) {
    EXPECT_EQ(Matrix4x4::Translate({1, 2, 3}).ToString(),
              "1.00000\t0.00000\t0.00000\t1.00000\n"
              "0.00000\t1.00000\t0.00000\t2.00000\n"
              "0.00000\t0.00000\t1.00000\t3.00000\n"
              "0.00000\t0.00000\t0.00000\t1.00000\n");
}

}  // namespace
}  // namespace Engine
