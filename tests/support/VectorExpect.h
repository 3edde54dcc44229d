/*
 * Checks x, y and z with separate non-fatal expectations, so one call can report up to three
 * failures and the test continues.
 */
#pragma once
// Component-wise comparison of vectors within a tolerance.
#include <gtest/gtest.h>

#include "engine/Vector3.h"

inline void ExpectNear(const orbit::Vector3& expected, const orbit::Vector3& actual,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
