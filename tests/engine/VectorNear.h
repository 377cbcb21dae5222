#pragma once
// Comparing vectors component by component within a tolerance.
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

/// Expects every component of `actual` within `tolerance` of `expected`.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
