/*
 * Checks Quaternion from several sides: known components, agreement with vector rotations, round
 * trips through Euler angles, axes and directions, and bit-for-bit agreement between the ways of
 * building one from angles. Two comparison styles run through the tests. SameRotation is used
 * where a rotation may be written in more than one way, while NearComponents and the bit
 * comparisons ask for particular components. The bit tests form a chain: the three-angle Euler is
 * held to a product of sines and cosines written out here, and the two-angle form is then held to
 * the three-angle one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Testing::AngleDifference;
using Testing::Near;
using Testing::NearComponents;
using Testing::SameRotation;

// Angles in degrees with the components they must produce, in the order x, y, z, w.
struct EulerGolden {
    Vector3 euler;
    Quaternion expected;
};

// Has no state of its own; it ties the golden rows to the parameterised test, so a failing row is
// reported as its own test.
class QuaternionEulerGolden : public ::testing::TestWithParam<EulerGolden> {};

TEST_P(QuaternionEulerGolden, EulerMatchesKnownComponents) {
    const auto& c = GetParam();
    EXPECT_TRUE(NearComponents(Quaternion::Euler(c.euler), c.expected)) << "Euler " << Describe(c.euler);
}

// Single-axis rows hold the sine and cosine of the half angle, so 90 degrees gives sin 45 =
// 0.7071068 twice. The mixed row also fixes the order of the axes: its w is cos 15 * cos 22.5 *
// cos 30 + sin 15 * sin 22.5 * sin 30, about 0.7729 + 0.0495 = 0.8224.
INSTANTIATE_TEST_SUITE_P(Goldens, QuaternionEulerGolden,
                         ::testing::Values(EulerGolden{{0, 90, 0}, {0, 0.7071068f, 0, 0.7071068f}},
                                           EulerGolden{{90, 0, 0}, {0.7071068f, 0, 0, 0.7071068f}},
                                           EulerGolden{{0, 0, 90}, {0, 0, 0.7071068f, 0.7071068f}},
                                           EulerGolden{{30, 45, 60}, {0.3919038f, 0.2005621f, 0.3604234f, 0.8223632f}},
                                           EulerGolden{{0, 0, 0}, {0, 0, 0, 1}}, EulerGolden{{0, 180, 0}, {0, 1, 0, 0}}));

// Takes angle triples whose decomposition is unique up to full turns, so each angle can be
// compared by itself.
class QuaternionEulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

// Angles already in canonical form (pitch within +-90, everything in [0, 360)) come back unchanged.
TEST_P(QuaternionEulerRoundTrip, EulerToQuaternionRoundTrips) {
    const Vector3 euler = GetParam();
    const Vector3 back = Quaternion::Euler(euler).eulerAngles();
    for (int i = 0; i < 3; ++i) {
        // Compared as angles on a circle: an input of -20 comes back as 340, and a zero may return
        // as a value just under 360.
        EXPECT_NEAR(AngleDifference(back[i], euler[i]), 0.0f, 1e-3f)
            << "axis " << i << " of " << Describe(euler) << " came back as " << Describe(back);
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
}

// The rows with -0.00001 guard the open upper end. Floats just below 360 are about 0.00003 apart,
// so adding 360 to -0.00001 rounds to exactly 360, which the range check rejects.
INSTANTIATE_TEST_SUITE_P(Angles, QuaternionEulerRoundTrip,
                         ::testing::Values(Vector3(30, 45, 60), Vector3(0, 90, 0), Vector3(10, -20, 170), Vector3(0, 0, 0),
                                           Vector3(-45, 0, 0), Vector3(89, 200, 300), Vector3(-89, 10, -10), Vector3(5, 359, 1),
                                           Vector3(0, 180, 0), Vector3(60, 0, 180), Vector3(0, -0.00001f, 0),
                                           Vector3(-0.00001f, 0, 0.00001f)));

// Takes triples that may come back as different angles, so only the rebuilt rotation can be
// compared.
class QuaternionEulerAnyAngles : public ::testing::TestWithParam<Vector3> {};

// Any angles, including pitch beyond +-90 and the straight up/down singularity, decompose into
// angles that rebuild the same rotation.
TEST_P(QuaternionEulerAnyAngles, EulerAnglesRebuildTheSameRotation) {
    // A pitch of 100 shows why the angles themselves are not compared: pitch 80 with yaw 180 and
    // roll 180 is the same rotation, and it keeps pitch within 90.
    const Quaternion q = Quaternion::Euler(GetParam());
    const Vector3 euler = q.eulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(euler), q)) << "via " << Describe(euler);
    // Maps the reported 0 to 360 range back to a signed pitch, so 330 is judged as -30.
    const float pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    EXPECT_LE(Mathf::Abs(pitch), 90.0f + 1e-3f);
}

// At a pitch of 90, yaw and roll turn about the same line and only their difference counts: (90,
// 30, 20) equals (90, 10, 0). The rows at 89.5, -89.7 and 89.999 approach that point, where a
// switch to a special case could lose accuracy.
INSTANTIATE_TEST_SUITE_P(Angles, QuaternionEulerAnyAngles,
                         ::testing::Values(Vector3(100, 0, 0), Vector3(135, 45, -30), Vector3(90, 30, 0), Vector3(90, 30, 20),
                                           Vector3(-90, 10, 50), Vector3(270, 0, 0), Vector3(720, -400, 33), Vector3(89.999f, 10, 20),
                                           Vector3(89.5f, 10, 20), Vector3(-89.7f, 250, 40), Vector3(180, 180, 180)));

TEST(Quaternion, EulerAnglesStayInZeroTo360) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(-30, 0, -10).eulerAngles(), {330, 0, 350}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::identity.eulerAngles(), Vector3::zero));
    // Near cannot tell a negative zero from zero, but printed text normally shows its minus sign.
    EXPECT_EQ(Quaternion::identity.eulerAngles().ToString(), "(0.00, 0.00, 0.00)");
}

// Quarter turns carry one axis onto another, so a wrong sign or order shows up as a different
// axis. In the last row, roll takes right to up, and pitch then takes up to forward.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        // Pitching first and then yawing leaves the downward result alone; the other order would give right.
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        // Roll turns up to left, then yaw turns left to forward.
        {{0, 90, 90}, Vector3::up, Vector3::forward},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler " << Describe(c.euler) << " on " << Describe(c.input);
}

TEST(Quaternion, EulerEqualsComposedAxisRotations) {
    const Vector3 euler(25, -70, 140);
    // The rightmost factor acts first, so roll stands last in the product and yaw first.
    const Quaternion composed = Quaternion::AngleAxis(euler.y, Vector3::up) * Quaternion::AngleAxis(euler.x, Vector3::right) *
                                Quaternion::AngleAxis(euler.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(euler), composed));
}

// Any angles give the very bits of the sine and cosine product, signed zeros and NaNs included.
TEST(Quaternion, EulerKeepsTheBitsOfTheFullProduct) {
    // The reference result. Its grouping matters as well as its formula: multiplying by Deg2Rad
    // and 0.5 in another order, or composing the three factors differently, could change the last
    // bit and fail the comparisons below.
    const auto full = [](float x, float y, float z) {
        const auto half = [](float degrees) { return degrees * Mathf::Deg2Rad * 0.5f; };
        const Quaternion qx(std::sin(half(x)), 0.0f, 0.0f, std::cos(half(x)));
        const Quaternion qy(0.0f, std::sin(half(y)), 0.0f, std::cos(half(y)));
        const Quaternion qz(0.0f, 0.0f, std::sin(half(z)), std::cos(half(z)));
        return qy * qx * qz;
    };
    const Vector3 cases[] = {{0, 0, 0},       {-0.0f, -0.0f, -0.0f}, {-0.0f, 180, 0},  {0, 180, -12.5f},
                             {-37, 5, -0.0f}, {1e-44f, -0.0f, 90},   {-0.0f, -270, 0}, {33, 0, 0}};
    for (const Vector3& e : cases) {
        const Quaternion got = Quaternion::Euler(e.x, e.y, e.z), want = full(e.x, e.y, e.z);
        // Compares bytes because == treats 0.0 and -0.0 as equal, and a shortcut that skips terms
        // equal to zero can easily flip such a sign. These inputs are all finite, so NaN patterns
        // do not come into it.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << e.ToString() << " " << got.ToString() << " " << want.ToString();
    }
    // Every triple of angles that turn a part of the product to zero (quarter and half turns),
    // leave it tiny, or are not finite, next to plain ones.
    const float angles[] = {0.0f,    -0.0f,  1e-44f, 1e-7f, 5.0f,  -37.0f, 90.0f, 180.0f,   -180.0f,
                            -270.0f, 360.0f, 720.0f, 12.5f, 1e30f, NAN,    -NAN,  INFINITY, -INFINITY};
    // Which NaN comes out of two is the compiler's choice of operand order: any NaN matches one.
    const auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; };
    // 18 angles in three positions make 5832 triples, so special values meet in every position and
    // combination.
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                // Checked part by part through same, since comparing the whole object at once
                // could not let differing NaN patterns pass.
                const Quaternion got = Quaternion::Euler(x, y, z), want = full(x, y, z);
                EXPECT_TRUE(same(got.x, want.x) && same(got.y, want.y) && same(got.z, want.z) && same(got.w, want.w))
                    << x << " " << y << " " << z << " " << got.ToString() << " " << want.ToString();
            }
}

// The two-angle form in line gives the three-angle form's bits with no turn about z, on both of
// its own paths (x alone, x then y) and where it hands over (zero, tiny and not finite angles).
TEST(Quaternion, TwoAngleEulerKeepsTheBitsOfTheThreeAngleForm) {
    // 20 values give 400 pairs. Both signs of the tiny angle and of zero are present because a
    // shortcut must not lose a sign when a part vanishes.
    const float angles[] = {0.0f,  -0.0f, 1e-44f,  -1e-44f, 1e-7f,  5.0f,   -37.0f, 90.0f,    -180.0f,   180.0f, 360.0f,
                            720.0f, 12.5f, -359.9f, 60.0f,   -60.0f, 1e30f, NAN,    INFINITY, -INFINITY};
    const auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; };
    for (float x : angles)
        for (float y : angles) {
            // The third angle is positive zero on purpose: a negative zero could change the sign
            // of zero parts in the reference.
            const Quaternion got = Quaternion::Euler(x, y), want = Quaternion::Euler(x, y, 0.0f);
            EXPECT_TRUE(same(got.x, want.x) && same(got.y, want.y) && same(got.z, want.z) && same(got.w, want.w))
                << x << " " << y << " " << got.ToString() << " " << want.ToString();
        }
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 75, 5);
    const Vector3 v(0.3f, -1.2f, 2.0f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
    // Multiplication groups from the left, so the two quaternions are combined first and the
    // vector is rotated once by the result.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Quaternion::AngleAxis(90, Vector3::right) * Vector3::forward, Vector3::down));
}

TEST(Quaternion, RotationPreservesLength) {
    const Quaternion q = Quaternion::Euler(33, 66, 99);
    const Vector3 v(1, 2, 3);
    EXPECT_NEAR((q * v).magnitude(), v.magnitude(), 1e-5f);
}

// The angles lie between 0 and 180, where angle and axis can be recovered without ambiguity.
// Beyond 180 the same rotation could also be described by the opposite axis and a smaller angle.
TEST(Quaternion, AngleAxisRoundTripsThroughToAngleAxis) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // Three of the axes are not unit length; they must come back normalised without affecting the
    // angle.
    const Case cases[] = {{90, Vector3::up}, {45, Vector3(1, 1, 0)}, {170, Vector3(0.2f, -0.5f, 0.8f)}, {10, Vector3(0, 0, 3)}};
    for (const auto& c : cases) {
        float angle = 0;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        EXPECT_TRUE(Near(axis, c.axis.normalized(), 1e-5f));
    }
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3(0, 2, 0)), Quaternion::Euler(0, 90, 0)));
    // A zero axis has no direction to turn about, so the result is identity rather than NaN from
    // normalising it.
    EXPECT_TRUE(NearComponents(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity));
}

TEST(Quaternion, ToAngleAxisOfIdentityIsZeroAboutX) {
    // Starts at -1 so that a call which left the output unwritten would be noticed.
    float angle = -1;
    Vector3 axis;
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // No turn has no axis of its own; x is the fixed answer, so callers still receive a unit
    // vector.
    EXPECT_EQ(axis, Vector3::right);
}

TEST(Quaternion, LookRotationFacesForwardAlongTheGivenDirection) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));

    const Vector3 behind = Quaternion::LookRotation(Vector3::back).eulerAngles();
    EXPECT_NEAR(behind.y, 180.0f, 1e-3f);
    // Zero may come back as a value just below 360, so x and z are compared around the circle,
    // while 180 is far from the seam and can be compared directly.
    EXPECT_NEAR(AngleDifference(behind.x, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleDifference(behind.z, 0), 0.0f, 1e-3f);

    // Looking straight up or down, only the direction of forward is checked, not the roll about
    // it.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3(0, -3, 0)) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(NearComponents(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
}

TEST(Quaternion, LookRotationKeepsUpOnTheUpSide) {
    struct Case {
        Vector3 forward, up;
    };
    // The hint may be tilted towards forward or have any length, and neither vector needs to be
    // normalised beforehand.
    const Case cases[] = {
        {Vector3(1, 0, 1), Vector3::up},        {Vector3(0.3f, 0.8f, -0.2f), Vector3::up}, {Vector3::forward, Vector3::right},
        {Vector3(-1, -1, 0), Vector3(0, 1, 1)}, {Vector3(5, 0, 0), Vector3(0, 2, 0)},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 f = q * Vector3::forward;
        const Vector3 u = q * Vector3::up;
        EXPECT_TRUE(Near(f, c.forward.normalized())) << Describe(c.forward);
        // The rotated up is perpendicular to forward and lies in the plane of forward and the hint.
        EXPECT_NEAR(Vector3::Dot(u, f), 0.0f, 1e-5f);
        // Perpendicularity alone would also accept an upside-down result, so the rotated up must
        // lean towards the hint.
        EXPECT_GT(Vector3::Dot(u, c.up), 0.0f);
        // The cross product of hint and forward is normal to the plane they span, so a zero dot
        // product places the rotated up in that plane.
        EXPECT_NEAR(Vector3::Dot(u, Vector3::Cross(c.up, c.forward).normalized()), 0.0f, 1e-5f);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
}

// Covers every branch of the matrix-to-quaternion conversion: half turns about each axis pick
// a different largest component.
TEST(Quaternion, LookRotationRebuildsAnyRotationFromItsAxes) {
    // A half turn about y has y near 1 and w near 0, so a conversion that divided by w here would
    // lose its accuracy or blow up.
    const Vector3 angles[] = {
        {0, 0, 0},     {180, 0, 0},  {0, 180, 0},    {0, 0, 180},      {170, 10, 5},  {10, 170, 20},
        {15, 20, 175}, {30, 45, 60}, {-60, 200, 10}, {80, -120, -150}, {45, 135, 90}, {120, 30, -100},
    };
    for (const Vector3& euler : angles) {
        const Quaternion q = Quaternion::Euler(euler);
        const Quaternion rebuilt = Quaternion::LookRotation(q * Vector3::forward, q * Vector3::up);
        EXPECT_TRUE(SameRotation(rebuilt, q)) << "Euler " << Describe(euler);
        // q and -q describe the same rotation; this fixes which of the two is returned.
        EXPECT_GE(rebuilt.w, 0.0f);
    }
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // The third row differs only in length and needs no turn. The last three are opposite
    // directions, where the cross product is zero and gives no axis, so some perpendicular one has
    // to be chosen.
    const Case cases[] = {
        {Vector3::forward, Vector3::right}, {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)}, {Vector3::up, Vector3::up * 4.0f},
        {Vector3::up, Vector3::down},       {Vector3::right, Vector3::left},          {Vector3(1, 1, 1), Vector3(-1, -1, -1)},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << Describe(c.from) << " to " << Describe(c.to);
        // Landing on the target is not enough, as an extra twist about it would go unseen.
        // Requiring the turn to equal the angle between the vectors, 90 for forward to right,
        // rules that out.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(12, -150, 77);
    const Vector3 v(3, -1, 2);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    // Composing with the inverse must cancel the turn as a quaternion, not just for the one vector
    // tried above.
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
}

TEST(Quaternion, AngleMeasuresTheRotationBetweenTwo) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The yaws are 240 degrees apart, but the shorter way round is 120.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 250, 0)), 120.0f, 1e-3f);
    // The cosine of the half angle differs from 1 by only about 4e-9, which float rounds away.
    // Taking the angle from acos of the dot product would therefore give 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-3f);
    // q and -q are the same rotation.
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
}

TEST(Quaternion, SlerpMovesAtConstantRateAlongTheShortArc) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, target, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, target, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, target, 3.0f), target));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, target, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The same rotation with opposite signs, so its dot product with identity is negative. Without
    // flipping one side, halfway would be 135 degrees the wrong way round instead of 45.
    const Quaternion negated(-target.x, -target.y, -target.z, -target.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Nearly equal rotations take the blended path and stay normalised.
    const Quaternion close = Quaternion::Euler(0, 0.5f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, close, 0.5f), Quaternion::Euler(0, 0.25f, 0), 1e-3f));
}

TEST(Quaternion, LerpIsNormalisedAndTakesTheShortArc) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 120, 0);
    // Flipping b again for the short arc gives (0, 0.866, 0, 0.5). Its midpoint with identity is
    // only 0.866 long, so without normalising, the dot product below would be 0.75 instead of 1.
    const Quaternion mid = Quaternion::Lerp(a, Quaternion(-b.x, -b.y, -b.z, -b.w), 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5.0f), b));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 30.0f), Quaternion::Euler(0, 30, 0)));
    // The allowed 200 degrees exceeds the 90 that remain, so the step ends on the target without
    // passing it.
    EXPECT_TRUE(NearComponents(Quaternion::RotateTowards(Quaternion::identity, target, 200.0f), target));
    // Equal inputs leave an angle of zero, where the fraction of step over angle would divide by
    // zero.
    EXPECT_TRUE(NearComponents(Quaternion::RotateTowards(target, target, 5.0f), target));
}

TEST(Quaternion, EqualityMeansNearlyTheSameUnitQuaternion) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == q);
    // Equality is approximate: its limit must lie between the 0.01 degrees accepted here and the
    // 0.5 rejected below. It is therefore not transitive, and many tiny steps can add up to an
    // unequal rotation.
    EXPECT_TRUE(Quaternion::Euler(0, 0.01f, 0) == Quaternion::identity);
    EXPECT_FALSE(Quaternion::Euler(0, 0.5f, 0) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::Euler(0, 0.5f, 0) != Quaternion::identity);
}

TEST(Quaternion, NormalizeScalesToUnitOrFallsBackToIdentity) {
    EXPECT_TRUE(NearComponents(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity));
    // The length is 5, the root of 9 + 16, so the parts become 3/5 and 4/5.
    EXPECT_TRUE(NearComponents(Quaternion::Normalize(Quaternion(0, 3, 0, 4)), Quaternion(0, 0.6f, 0, 0.8f)));
    // A zero quaternion has no length to divide by, so it falls back to identity.
    EXPECT_TRUE(NearComponents(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity));
    Quaternion q(1, 1, 1, 1);
    // This form changes the object itself, whereas normalized() above hands back its result.
    q.Normalize();
    EXPECT_TRUE(NearComponents(q, Quaternion(0.5f, 0.5f, 0.5f, 0.5f)));
}

// A default quaternion must leave vectors as they are; all-zero components would not be a
// rotation.
TEST(Quaternion, DefaultIsIdentity) {
    const Quaternion q;
    EXPECT_TRUE(Near(q * Vector3(1, 2, 3), Vector3(1, 2, 3)));
}

// The parts are printed in the order x, y, z, w and rounded, so 0.7071068 becomes 0.70711.
TEST(Quaternion, ToStringUsesFiveDecimals) { EXPECT_EQ(Quaternion::Euler(0, 90, 0).ToString(), "(0.00000, 0.70711, 0.00000, 0.70711)"); }

}  // namespace
}  // namespace Engine
