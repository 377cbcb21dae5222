#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Testing::Near;

TEST(Vector3, NormalizedHasUnitLengthOrIsZeroWhenTooShort) {
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), {0.6f, 0.8f, 0.0f}));
    EXPECT_TRUE(Near(Vector3(0, -5, 0).normalized(), Vector3::down));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right));
    Vector3 v(0, 0, 7);
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::forward));
}

TEST(Vector3, EqualityToleratesTinyDifferencesOnly) {
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(v == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(v == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(v != Vector3(1.001f, 2, 3));
}

TEST(Vector3, CrossFollowsLeftHandedAxes) {
    struct Case {
        Vector3 a, b, expected;
    };
    const Case cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},        {Vector3::up, Vector3::right, Vector3::back},
        {Vector3(2, 0, 0), Vector3(0, 3, 0), Vector3(0, 0, 6)}, {Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3::zero},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.expected)) << Describe(c.a) << " x " << Describe(c.b);
}

TEST(Vector3, AngleIsUnsignedDegrees) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90.0f},
        {Vector3::forward, Vector3::back, 180.0f},
        {Vector3::forward, Vector3::forward, 0.0f},
        {Vector3(1, 1, 0), Vector3(5, 0, 0), 45.0f},
        {Vector3(0.3f, 0.7f, 0.2f), Vector3(0.3f, 0.7f, 0.2f), 0.0f},
        {Vector3(1, 0, 0), Vector3(1, 1e-3f, 0), 0.0572958f},
        {Vector3::zero, Vector3::up, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f) << Describe(c.from) << " to " << Describe(c.to);
}

TEST(Vector3, SignedAngleIsPositiveClockwiseAboutAxis) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    const Case cases[] = {
        {Vector3::forward, Vector3::right, Vector3::up, 90.0f},    {Vector3::forward, Vector3::left, Vector3::up, -90.0f},
        {Vector3::forward, Vector3::right, Vector3::down, -90.0f}, {Vector3::forward, Vector3(1, 0, 1), Vector3::up, 45.0f},
        {Vector3::right, Vector3::up, Vector3::forward, 90.0f},    {Vector3::forward, Vector3::back, Vector3::up, 180.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f) << Describe(c.from) << " to " << Describe(c.to);
}

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2(-1, -1)), -135.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::left), 180.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
}

TEST(Vector3, ProjectionsSplitAVectorIntoParts) {
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::up), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 5, 0)), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0, 5, 0)), {1, 0, 3}));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(1, 1, 0)), {1.5f, 1.5f, 0}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
}

TEST(Vector3, ReflectMirrorsOffTheNormal) {
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::Reflect({0, 0, 5}, Vector3::back), {0, 0, -5}));
    EXPECT_TRUE(Near(Vector2::Reflect({2, -3}, Vector2::up), {2, 3}));
}

TEST(Vector3, ClampMagnitudeShortensOnlyLongVectors) {
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.0f), {1.2f, 1.6f, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 2.0f), {0.3f, 0.4f, 0}));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({3, 4}, 1.0f), {0.6f, 0.8f}));
}

TEST(Vector3, MoveTowardsStepsByDistanceWithoutOvershoot) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3.0f), {3, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3.0f), {10, 0, 0}));
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, -10}, 4.0f), {0, -4}));
    EXPECT_TRUE(Near(Vector4::MoveTowards({0, 0, 0, 0}, {0, 0, 0, 8}, 2.0f), {0, 0, 0, 2}));
}

TEST(Vector3, LerpClampsButLerpUnclampedExtrapolates) {
    const Vector3 a(0, 0, 0), b(2, 4, 6);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), {3, 6, 9}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, -0.5f), {-1, -2, -3}));
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 0.5f), {0.7071068f, 0, 0.7071068f}));
    const Vector3 mid = Vector3::Slerp(Vector3::forward * 2.0f, Vector3::right * 4.0f, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward), 45.0f, 1e-3f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 2.0f), Vector3::right));
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::forward, Vector3::right, 2.0f), Vector3::back));
    // Opposite directions have no unique plane; any quarter turn is acceptable.
    const Vector3 half = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::forward), 0.0f, 1e-5f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLengthChange) {
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, 45.0f * Mathf::Deg2Rad, 0.5f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, turned, Vector3::up), 45.0f, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 1.5f, 1e-5f);
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, 10.0f, 10.0f), Vector3::right * 3.0f));
}

TEST(Vector3, SmoothDampSettlesOnTarget) {
    Vector3 position(0, 0, 0);
    Vector3 velocity;
    const Vector3 target(4, -2, 8);
    for (int frame = 0; frame < 600; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(Vector3::Distance(next, target), Vector3::Distance(position, target) + 1e-6f) << "frame " << frame;
        position = next;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    EXPECT_LT(velocity.magnitude(), 1e-2f);
}

TEST(Vector3, SmoothDampSnapsToTargetInsteadOfOvershooting) {
    Vector3 velocity(0, 0, 100);
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 0}, {0, 0, 1}, velocity, 0.3f, Mathf::Infinity, 0.1f), Vector3(0, 0, 1));
    EXPECT_EQ(velocity, Vector3::zero);
    velocity = Vector3(-40, 20, -20);
    EXPECT_EQ(Vector3::SmoothDamp({1, 1, 1}, {-1, 2, 0}, velocity, 0.3f, Mathf::Infinity, 0.1f), Vector3(-1, 2, 0));
}

TEST(Vector3, SmoothDampRespectsMaxSpeed) {
    Vector3 position;
    Vector3 velocity;
    const float dt = 0.02f;
    for (int frame = 0; frame < 50; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(position, {100, 100, 0}, velocity, 0.1f, 5.0f, dt);
        EXPECT_LE(Vector3::Distance(next, position), 5.0f * dt * 1.001f) << "frame " << frame;
        position = next;
    }
}

TEST(Vector3, IndexingReachesComponentsAndRejectsOthers) {
    Vector3 v(1, 2, 3);
    v[2] = 9;
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    Vector4 w(1, 2, 3, 4);
    EXPECT_EQ(w[3], 4.0f);
    EXPECT_THROW(w[4], std::out_of_range);
    const Vector2 u(5, 6);
    EXPECT_EQ(u[1], 6.0f);
    EXPECT_THROW(u[2], std::out_of_range);
}

TEST(Vector3, ConvertsToAndFromOtherDimensions) {
    const Vector3 widened = Vector2(1, 2);
    EXPECT_EQ(widened, Vector3(1, 2, 0));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f), Vector4(1, 2, 3, 1));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

TEST(Vector3, MinMaxScaleAndDistanceWorkPerComponent) {
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {3, 4, 7}), 7.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
}

TEST(Vector3, ToStringUsesTwoDecimals) {
    EXPECT_EQ(Vector3(1, 2.346f, -3).ToString(), "(1.00, 2.35, -3.00)");
    EXPECT_EQ(Vector2(0.5f, -0.25f).ToString(), "(0.50, -0.25)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
}

}  // namespace
}  // namespace Engine
