#pragma once
// Component-wise comparison of vectors, each component reported on its own.

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace EngineTest {

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

} // namespace EngineTest
