/*
 * Gives the math tests comparisons that allow for float error and say what differed when they
 * fail. The Near overloads and NearColor pass their components to NearVector, which stops at the
 * first one out of tolerance and prints both values through Describe. Rotations have their own
 * check by angle, since two different quaternions can stand for the same rotation.
 */
#pragma once
// Tolerant comparisons for math types, with failure messages that show full precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// Seven significant digits keep differences near the default tolerance visible for values around
// 1. The local buffer is copied into the returned string.
inline std::string Describe(const Vector2& v) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.7g, %.7g)", v.x, v.y);
    return s;
}
inline std::string Describe(const Vector3& v) {
    char s[128];
    std::snprintf(s, sizeof s, "(%.7g, %.7g, %.7g)", v.x, v.y, v.z);
    return s;
}
inline std::string Describe(const Vector4& v) {
    char s[160];
    std::snprintf(s, sizeof s, "(%.7g, %.7g, %.7g, %.7g)", v.x, v.y, v.z, v.w);
    return s;
}
inline std::string Describe(const Quaternion& q) {
    char s[160];
    std::snprintf(s, sizeof s, "(%.7g, %.7g, %.7g, %.7g)", q.x, q.y, q.z, q.w);
    return s;
}

// gtest uses these when printing values in failed expectations.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << Describe(v); }
// gtest finds PrintTo by argument-dependent lookup, so the overloads must stay in the namespace of
// the math types.
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << Describe(v); }
inline void PrintTo(const Vector4& v, std::ostream* os) { *os << Describe(v); }
inline void PrintTo(const Quaternion& q, std::ostream* os) { *os << Describe(q); }

namespace Testing {

// V needs an index operator and a Describe overload, and count must not exceed its number of
// components.
template <typename V>
::testing::AssertionResult NearVector(const V& actual, const V& expected, int count, float tolerance) {
    for (int i = 0; i < count; ++i) {
        // Written as a negated <= so that NaN fails: every comparison with NaN is false, and a
        // plain > would let it pass.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << Describe(actual) << " is not within " << tolerance << " of " << Describe(expected);
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
    return NearVector(actual, expected, 2, tolerance);
}
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    return NearVector(actual, expected, 3, tolerance);
}
inline ::testing::AssertionResult Near(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f) {
    return NearVector(actual, expected, 4, tolerance);
}

// Component-exact (within tolerance) comparison; q and -q are different here.
inline ::testing::AssertionResult NearComponents(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-6f) {
    // Goes through Vector4 to reuse its comparison and message; the default tolerance is tighter
    // than that of Near.
    return Near(Vector4(actual.x, actual.y, actual.z, actual.w), Vector4(expected.x, expected.y, expected.z, expected.w), tolerance);
}

// Whether two quaternions describe the same rotation (q and -q do), within toleranceDegrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected, float toleranceDegrees = 1e-3f) {
    // The absolute value makes q and -q equal. The sums use double because acos is very steep near
    // 1: an error of 6e-8, usual for float, would already read as about 0.04 degrees, far above
    // the default tolerance.
    const double dot = std::fabs(double{actual.x} * expected.x + double{actual.y} * expected.y + double{actual.z} * expected.z +
                                 double{actual.w} * expected.w);
    const double na =
        std::sqrt(double{actual.x} * actual.x + double{actual.y} * actual.y + double{actual.z} * actual.z + double{actual.w} * actual.w);
    const double ne = std::sqrt(double{expected.x} * expected.x + double{expected.y} * expected.y + double{expected.z} * expected.z +
                                double{expected.w} * expected.w);
    // Dividing by both lengths lets quaternions that are not quite normalized be compared. The min
    // keeps rounding from pushing the ratio above 1, where acos gives NaN. The dot product is the
    // cosine of half the angle, hence the factor 2.
    const double degrees = 2.0 * std::acos(std::min(1.0, dot / (na * ne))) * 180.0 / 3.14159265358979323846;
    if (degrees <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << " differs from " << Describe(expected) << " by " << degrees << " degrees";
}

inline ::testing::AssertionResult NearColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    // Alpha is compared along with the colour channels, under the same tolerance.
    return Near(Vector4(actual.r, actual.g, actual.b, actual.a), Vector4(expected.r, expected.g, expected.b, expected.a), tolerance);
}

// Difference between two angles in degrees, ignoring whole turns.
inline float AngleDifference(float a, float b) {
    // For 350 and 10 the remainder is 340, and the shorter way round is 360 - 340 = 20. The result
    // lies between 0 and 180.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

}  // namespace Testing
}  // namespace Engine
